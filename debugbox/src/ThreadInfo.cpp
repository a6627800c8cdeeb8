/*
 * Pairs the calling thread's standard id with its managed id, so it must run on the thread it is
 * to describe.
 */
#include "Foundation/IO/ThreadInfo.h"

#include "Tasks/ThreadId.h"

namespace Foundation::IO {

ThreadInfo ThreadInfo::Current() {
    return ThreadInfo{std::this_thread::get_id(), Tasks::ManagedThreadId()};
}

}  // namespace Foundation::IO
