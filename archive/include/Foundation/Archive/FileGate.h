#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Tasks/Executor.h"

namespace Foundation::Archive {

// Coordinates every archive instance over one file, since a disposed or deleted instance and a new one
// may live side by side:
//  - one file operation at a time (Io), so a read never sees another instance's half-done pass;
//  - an epoch that a deletion bumps: writes requested before it are dropped, so nothing deleted comes back;
//  - the save loops not yet finished, so that a new instance reads the file only after the old writer
//    is done. A loop that has not started yet is run by the waiting thread itself, which keeps a
//    single-threaded executor (tests) from deadlocking.
class FileGate : public std::enable_shared_from_this<FileGate> {
public:
    // The gate of a file path, shared by every instance over it.
    static std::shared_ptr<FileGate> For(const std::string& filePath);

    std::mutex& Io() noexcept { return io_; }

    std::uint64_t Epoch() const noexcept { return epoch_.load(std::memory_order_acquire); }
    // Call with Io held, then remove the files.
    void Invalidate() noexcept { epoch_.fetch_add(1, std::memory_order_acq_rel); }

    // Queues a save loop on the executor and remembers it until it has run.
    void Post(Tasks::Executor& executor, std::function<void()> loop);

    // Runs here every remembered loop that has not started, then waits for those running elsewhere.
    void WaitForWriters();

    // Waits for the writers of every file that has a gate (run when an engine ends).
    static void WaitForAll();

    // Whether a loop is queued or running.
    bool HasWriters() const;

private:
    struct Ticket {
        std::atomic<bool> claimed{false};
        std::function<void()> body;
    };

    void RunTicket(const std::shared_ptr<Ticket>& ticket);

    std::mutex io_;
    std::atomic<std::uint64_t> epoch_{0};

    mutable std::mutex mutex_;
    std::condition_variable idle_;
    std::vector<std::shared_ptr<Ticket>> pending_;
    int running_ = 0;
};

}  // namespace Foundation::Archive
