#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "Tasks/Task.h"

namespace MorrowMediation::Core {

class MediationCommon {
public:
    // Empty or white space only.
    static bool IsBlank(std::string_view text);
    static std::string Trim(std::string_view text);

    // When the finished task is faulted: throws its exception again on the main thread, so the
    // engine reports it there as an unhandled error.
    template <class T>
    static void RethrowOnMainThread(const Tasks::Task<T>& task) {
        if (task.IsFaulted()) RethrowOnMainThread(task.Exception());
    }
    static void RethrowOnMainThread(std::exception_ptr error);

    // UTF-8 conversions; an empty input gives an empty result.
    static std::string TextOf(const std::vector<std::uint8_t>& bytes);
    static std::vector<std::uint8_t> BytesOf(std::string_view text);
};

}  // namespace MorrowMediation::Core
