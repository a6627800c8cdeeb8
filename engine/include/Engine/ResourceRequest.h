#pragma once

#include <memory>
#include <string>

#include "Engine/AsyncOperation.h"
#include "Engine/Object.h"

namespace Engine {

// An asynchronous resource load; asset() is null until done, and after it when nothing was found.
class ResourceRequest final : public AsyncOperation {
public:
    explicit ResourceRequest(std::string path) : path_(std::move(path)) {}

    const std::string& path() const noexcept { return path_; }
    std::shared_ptr<Object> asset() const { return isDone() ? asset_ : nullptr; }

protected:
    void OnComplete() override;

private:
    std::string path_;
    std::shared_ptr<Object> asset_;
};

}  // namespace Engine
