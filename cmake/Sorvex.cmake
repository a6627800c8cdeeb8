# One static library per folder: include/ is public, src/ private, tests/ one GoogleTest binary.
set(SORVEX_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)

function(sorvex_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  file(GLOB_RECURSE hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/include/*.h)
  if(srcs)
    add_library(${name} STATIC ${srcs} ${hdrs})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
                                       PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    target_compile_options(${name} PRIVATE ${SORVEX_WARNINGS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/include)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# Every tests/*.cpp of the folder goes into one binary; each TEST becomes one ctest entry.
# TSAN: the suite is concurrency-heavy and also runs under ThreadSanitizer (label "tsan").
function(sorvex_tests name)
  cmake_parse_arguments(ARG "TSAN" "" "DEPS" ${ARGN})
  if(NOT SORVEX_BUILD_TESTS)
    return()
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name}_tests ${srcs})
  target_include_directories(${name}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  target_compile_options(${name}_tests PRIVATE ${SORVEX_WARNINGS})
  # One label per suite (gtest_discover_tests cannot pass a list through): the concurrency-heavy
  # suites are labelled "tsan", the others by their folder.
  set(label ${name})
  if(ARG_TSAN)
    set(label tsan)
  endif()
  # Under AddressSanitizer the leak checker reads cmake/lsan.supp: it names the one deliberate leak
  # (a coroutine whose resumption arrived after its engine ended), and nothing else.
  set(environment "")
  if(SORVEX_SANITIZE STREQUAL "asan-ubsan")
    set(environment ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp")
  endif()
  gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 LABELS ${label} ${environment})
endfunction()
