#pragma once

#include <optional>
#include <string>

namespace Foundation::Archive {

// The serializer a caller supplies for a custom object kind.
//
// Writes go through a scratch file: ObjectSerialize is given a fresh path beside the archive's file,
// unique to that one write (<file>.<pid>.<n>.new), not the archive's file path. The archive syncs what
// the delegate wrote there and renames it over the file, so a failed or killed write leaves the old file
// whole. A delegate must therefore create the file at exactly the path it is given, must not derive
// other names from that path, and must not expect the old contents there. DeserializeObject is given
// the archive's file (or its ".tmp" backup).
template <class T>
class IObjectArchiveDelegate {
public:
    virtual ~IObjectArchiveDelegate() = default;

    // Writes the value (nullopt: the kind's form of "no value") to a new file at filePath, the scratch
    // path of this write (see above). Any thread; throws on failure.
    virtual void ObjectSerialize(const std::string& filePath, const std::optional<T>& data) = 0;
    // Reads the value from the file; nullopt when it cannot be decoded.
    virtual std::optional<T> DeserializeObject(const std::string& filePath) = 0;
};

}  // namespace Foundation::Archive
