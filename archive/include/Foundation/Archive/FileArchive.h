#pragma once

#include <optional>
#include <string>

#include "Foundation/Archive/BasicObjectArchive.h"
#include "Foundation/Archive/IFileArchive.h"

namespace Foundation::Archive {

// A plain text file: the string is the whole file, UTF-8 without a byte-order mark.
class FileArchive final : public BasicObjectArchive<std::string>, public virtual IFileArchive {
public:
    explicit FileArchive(std::string fileName);

protected:
    void ObjectSerialize(const std::string& filePath, const std::optional<std::string>& data) override;
    // A read failure is not caught here: the load passes over the file.
    std::optional<std::string> DeserializeObject(const std::string& filePath) override;
    void OnDisposed() override;
};

}  // namespace Foundation::Archive
