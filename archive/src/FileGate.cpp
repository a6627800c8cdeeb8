#include "Foundation/Archive/FileGate.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>

#include "Engine/GameEngine.h"

namespace Foundation::Archive {

namespace {

struct Gates {
    std::mutex mutex;
    std::unordered_map<std::string, std::weak_ptr<FileGate>> byPath;
    std::size_t sweepAt = 64;  // table size that triggers the next sweep of expired gates
};

Gates& TheGates() {
    static Gates gates;
    return gates;
}

}  // namespace

std::shared_ptr<FileGate> FileGate::For(const std::string& filePath) {
    static std::once_flag once;
    // The end of an engine waits for every file's writers, so that a write handed to the pool just
    // before (a Dispose at quit) is on disk before the process may go.
    std::call_once(once, [] { Engine::GameEngine::RegisterProcessReset(&FileGate::WaitForAll); });
    Gates& gates = TheGates();
    const std::string key = std::filesystem::path(filePath).lexically_normal().string();
    std::lock_guard lock(gates.mutex);
    std::weak_ptr<FileGate>& slot = gates.byPath[key];
    if (std::shared_ptr<FileGate> gate = slot.lock()) return gate;
    auto gate = std::make_shared<FileGate>();
    slot = gate;
    // Forget the gates of files nobody holds any more, each time the table has doubled since the last
    // sweep (a sweep per new gate would cost a scan of every live one).
    if (gates.byPath.size() > gates.sweepAt) {
        std::erase_if(gates.byPath, [](const auto& entry) { return entry.second.expired(); });
        gates.sweepAt = std::max<std::size_t>(64, 2 * gates.byPath.size());
    }
    return gate;
}

void FileGate::WaitForAll() {
    std::vector<std::shared_ptr<FileGate>> live;
    {
        Gates& gates = TheGates();
        std::lock_guard lock(gates.mutex);
        for (const auto& [path, weak] : gates.byPath) {
            if (auto gate = weak.lock()) live.push_back(std::move(gate));
        }
    }
    for (const auto& gate : live) gate->WaitForWriters();
}

void FileGate::Post(Tasks::Executor& executor, std::function<void()> loop) {
    auto ticket = std::make_shared<Ticket>();
    ticket->body = std::move(loop);
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(ticket);
    }
    executor.Post([gate = shared_from_this(), ticket] { gate->RunTicket(ticket); });
}

void FileGate::RunTicket(const std::shared_ptr<Ticket>& ticket) {
    if (ticket->claimed.exchange(true, std::memory_order_acq_rel)) return;
    std::function<void()> body;
    {
        std::lock_guard lock(mutex_);
        std::erase(pending_, ticket);
        ++running_;
        body = std::move(ticket->body);
        ticket->body = nullptr;
    }
    try {
        body();
    } catch (...) {
        // The loop reports its own failures; nothing may escape onto an executor thread.
    }
    body = nullptr;
    {
        std::lock_guard lock(mutex_);
        --running_;
    }
    idle_.notify_all();
}

void FileGate::WaitForWriters() {
    for (;;) {
        std::shared_ptr<Ticket> next;
        {
            std::unique_lock lock(mutex_);
            if (pending_.empty() && running_ == 0) return;
            if (pending_.empty()) {
                idle_.wait(lock, [&] { return running_ == 0 || !pending_.empty(); });
                continue;
            }
            next = pending_.front();
        }
        RunTicket(next);
    }
}

bool FileGate::HasWriters() const {
    std::lock_guard lock(mutex_);
    return !pending_.empty() || running_ > 0;
}

}  // namespace Foundation::Archive
