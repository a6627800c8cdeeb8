#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Foundation/Archive/IArchiveCreator.h"
#include "Foundation/Archive/InvalidCastException.h"

namespace Foundation::Archive {

// The creator of a kind registered at run time: one function from archive name to archive.
class CustomArchiveCreator final : public IArchiveCreator {
public:
    using Function = std::function<std::shared_ptr<IArchive>(const std::string& archive)>;

    explicit CustomArchiveCreator(Function function) : function_(std::move(function)) {}

    // A null result stays null (the registry reports it); an archive of another interface is an
    // invalid cast.
    std::shared_ptr<IArchive> CreateInstance(const ArchiveRequest& request,
                                             const std::string& archive) override {
        std::shared_ptr<IArchive> created = function_(archive);
        if (created != nullptr && request.isInstance != nullptr && !request.isInstance(created)) {
            throw InvalidCastException();
        }
        return created;
    }

private:
    Function function_;
};

}  // namespace Foundation::Archive
