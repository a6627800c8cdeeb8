// The box's pictures go through fontconfig and pango, which the sanitizers do not instrument:
// fontconfig keeps its font cache for the life of the process, and its lazily made caches look
// like races to the thread checker. Both checkers are told so (each reads only its own hook).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libfontconfig.so\n"
           "race:libfontconfig.so\n"
           "race:libpangoft2-1.0.so\n"
           "race:libpango-1.0.so\n"
           "race:libglib-2.0.so\n"
           "race:libharfbuzz.so\n"
           "race:libcairo.so\n";
}
