#pragma once

#include <string>
#include <typeinfo>

namespace Foundation {

// A type's full name as the original platform prints it: namespaces joined by dots, template
// arguments kept as C++ spells them ("Foundation::Experiment::ExperimentSettings" ->
// "Foundation.Experiment.ExperimentSettings").
std::string FullTypeName(const std::type_info& type);

// A type's short name as log lines show it: no namespaces, no template arguments
// ("Foundation::IO::LoggerModule" -> "LoggerModule").
std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return ShortTypeName(typeid(T));
}

// The dynamic type of an object.
template <class T>
std::string TypeNameOf(const T& object) {
    return ShortTypeName(typeid(object));
}

}  // namespace Foundation
