#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <random>

#include "ArchiveFixture.h"

namespace ArchiveTests {
namespace {

using Foundation::Archive::Archives;
using Foundation::Archive::IJsonArchive;

// A counter saved over and over by a child process that the test kills at arbitrary moments.
struct Counter {
    std::int64_t value = 0;
    std::string padding;  // makes each write span several blocks
};
SORVEX_SERIALIZABLE(Counter, value, padding)

class CrashTest : public ArchiveTest {
protected:
    // In the child: saves 1, 2, 3... and reports each value once its save has completed. Never returns.
    [[noreturn]] void SaveForever(int reportFd, std::int64_t start) {
        auto archive = Archives::GetJsonArchive<Counter>("counter");
        for (std::int64_t value = start;; ++value) {
            archive->MemoryValue() =
                Counter{value, std::string(64 * 1024, static_cast<char>('a' + value % 26))};
            Tasks::Task<bool> save = archive->Save();
            pool_.RunAll();
            if (!save.Result()) _exit(3);
            if (::write(reportFd, &value, sizeof value) != sizeof value) _exit(4);
        }
    }
};

TEST_F(CrashTest, AKilledWriterAlwaysLeavesTheLastSavedOrTheNextValue) {
    std::mt19937 random(20240601);
    std::int64_t saved = 0;  // the last value whose save the child reported
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            SaveForever(fds[1], saved + 1);
        }
        ::close(fds[1]);
        // Let a few saves complete, then kill the child wherever it is in the next one.
        const int reports = std::uniform_int_distribution<int>(1, 4)(random);
        for (int i = 0; i < reports; ++i) {
            std::int64_t value = 0;
            ASSERT_EQ(::read(fds[0], &value, sizeof value), static_cast<ssize_t>(sizeof value));
            saved = value;
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A report may have arrived between the last read and the kill.
        std::int64_t late = 0;
        while (::read(fds[0], &late, sizeof late) == static_cast<ssize_t>(sizeof late)) saved = late;
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended on its own with " << WEXITSTATUS(status);

        Restart();
        std::optional<Counter> loaded = Archives::GetJsonArchive<Counter>("counter")->Value();
        ASSERT_TRUE(loaded.has_value());
        EXPECT_TRUE(loaded->value == saved || loaded->value == saved + 1)
            << loaded->value << " after " << saved;
        EXPECT_EQ(loaded->padding.size(), 64u * 1024);
        saved = loaded->value;
    }
}

}  // namespace
}  // namespace ArchiveTests
