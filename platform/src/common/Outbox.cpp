#include "Platform/Common/Outbox.h"

#include <fstream>
#include <iostream>
#include <mutex>
#include <string>
#include <system_error>

#include "common/Frame.h"

namespace Platform {

namespace {
std::mutex g_mutex;
std::optional<std::filesystem::path> g_folder;
std::once_flag g_resetOnce;
}  // namespace

void Outbox::Enable(const std::filesystem::path& folder) {
    // An engine's end turns it off again, so a test's folder is never written after it is gone.
    detail::RegisterResetOnce(g_resetOnce, [] { Outbox::Disable(); });
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) std::cerr << "outbox: cannot create " << folder << ": " << error.message() << '\n';
    std::lock_guard lock(g_mutex);
    g_folder = folder;
}

void Outbox::Disable() noexcept {
    std::lock_guard lock(g_mutex);
    g_folder.reset();
}

std::optional<std::filesystem::path> Outbox::Folder() {
    std::lock_guard lock(g_mutex);
    return g_folder;
}

std::filesystem::path Outbox::FileOf(const std::filesystem::path& folder, std::string_view service) {
    return folder / (std::string(service) + ".jsonl");
}

void Outbox::Append(std::string_view service, const nlohmann::json& line) {
    // Invalid UTF-8 from a caller must not throw out of a record; it is replaced instead.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::lock_guard lock(g_mutex);  // one writer at a time keeps every line whole
    if (!g_folder) return;
    const std::filesystem::path file = FileOf(*g_folder, service);
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out << text << '\n';
    out.flush();
    if (!out) std::cerr << "outbox: cannot append to " << file << '\n';
}

}  // namespace Platform
