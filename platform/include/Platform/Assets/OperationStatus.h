#pragma once

namespace Platform::Assets {

// The state of a load handle or an asynchronous operation of the asset-bundle package.
enum class OperationStatus { None = 0, Processing = 1, Succeed = 2, Failed = 3 };

const char* ToString(OperationStatus status) noexcept;

}  // namespace Platform::Assets
