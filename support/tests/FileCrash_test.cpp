#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "Support/File.h"
#include "TempFolder.h"

namespace {

// A writer process killed at random instants always leaves one of the two complete contents.
TEST(FileCrashTest, KilledWriterLeavesOldOrNewContent) {
    TempFolder folder;
    const auto target = folder / "archive.json";
    // Different sizes, so that a torn or truncated file can never pass for either.
    const std::string first(256 * 1024, 'a');
    const std::string second(384 * 1024 + 3, 'b');
    Support::File::WriteAtomic(target, first);

    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayUs(0, 4000);
    int sawSecond = 0;
    for (int kill = 0; kill < 50; ++kill) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            try {
                for (unsigned i = 0;; ++i) {
                    Support::File::WriteAtomic(target, (i % 2 == 0) ? second : first);
                    if (i == 0) {
                        const char one = 1;
                        if (::write(ready[1], &one, 1) != 1) ::_exit(3);
                    }
                }
            } catch (...) {
                ::_exit(2);
            }
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the writer failed before its first write";
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(delayUs(random)));  // only to spread the kill instants
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own, status " << status;

        const std::string content = Support::File::ReadAll(target);
        const bool whole = content == first || content == second;
        ASSERT_TRUE(whole) << "torn file of " << content.size() << " bytes after kill " << kill;
        if (content == second) ++sawSecond;

        // Only the killed writer's scratch file may be left beside the target.
        for (const auto& name : folder.Names()) {
            if (name == "archive.json") continue;
            ASSERT_EQ(name.substr(name.size() - 4), ".new") << name;
            std::filesystem::remove(folder / name);
        }
    }
    RecordProperty("kills_leaving_second_content", sawSecond);
}

}  // namespace
