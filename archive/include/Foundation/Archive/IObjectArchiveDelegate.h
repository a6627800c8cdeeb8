#pragma once

#include <optional>
#include <string>

namespace Foundation::Archive {

// The serializer a caller supplies for a custom object kind.
template <class T>
class IObjectArchiveDelegate {
public:
    virtual ~IObjectArchiveDelegate() = default;

    // Writes the value (nullopt: the kind's form of "no value") to the file, creating or replacing it.
    // The archive hands over a scratch path and puts the finished file in place itself.
    virtual void ObjectSerialize(const std::string& filePath, const std::optional<T>& data) = 0;
    // Reads the value from the file; nullopt when it cannot be decoded.
    virtual std::optional<T> DeserializeObject(const std::string& filePath) = 0;
};

}  // namespace Foundation::Archive
