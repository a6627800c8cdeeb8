// A writer process killed with SIGKILL at arbitrary instants (inside passes and compactions alike):
// after each kill, a restart must find every key it ever had, each holding a value it was given.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "Foundation/Archive/ArchiveLog.h"
#include "Foundation/Archive/PreferenceArchive.h"
#include "PreferenceArchiveFixture.h"
#include "Tasks/Executor.h"

namespace Foundation::Archive {
namespace {

constexpr int KeptKeys = 12;     // written before any child runs, never touched by one
constexpr int ChangedKeys = 24;  // texts and ints the children keep changing

struct Lcg {
    uint32_t state;
    uint32_t Next() { return state = state * 1664525u + 1013904223u; }
};

// Every text value says which key it belongs to and rebuilds to itself: a torn or misplaced write can't pass.
std::string TextValue(int key, int round, uint32_t n) {
    return "v" + std::to_string(key) + ":" + std::to_string(round) + ":" + std::to_string(n) + ":" +
           std::string(n % 13, '#');
}

bool IsGivenText(int key, const std::string& text) {
    const std::string prefix = "v" + std::to_string(key) + ":";
    if (text == prefix + "seed") return true;
    if (!text.starts_with(prefix)) return false;
    int round = -1;
    unsigned n = 0;
    if (std::sscanf(text.c_str() + prefix.size(), "%d:%u:", &round, &n) != 2) return false;
    return TextValue(key, round, n) == text;
}

class PreferenceArchiveCrash : public PreferenceArchiveTest {
protected:
    void SetUp() override {
        PreferenceArchiveTest::SetUp();
        ArchiveLog::SetWarningSink([](std::string_view) {});
    }
    void TearDown() override {
        ArchiveLog::SetWarningSink(nullptr);
        PreferenceArchiveTest::TearDown();
    }

    // In the child: only this thread survived the fork, so background work gets a pool of its own.
    [[noreturn]] void RunChild(int beats, uint32_t seed, int round) {
        auto* pool = new Tasks::ThreadPool(2);  // never freed: the process ends by SIGKILL
        Tasks::SetDefaultExecutor(pool);
        auto prefs = Open("crash");
        Lcg rng{seed};
        for (uint32_t n = 0;; ++n) {
            for (int op = 0; op < 6; ++op) {
                const uint32_t pick = rng.Next() >> 8;
                const int key = static_cast<int>(pick % ChangedKeys);
                switch (pick % 10) {
                    case 0:
                    case 1:
                        prefs->SetText("new" + std::to_string(round) + "_" + std::to_string(n) + "_" +
                                           std::to_string(op),
                                       TextValue(-1, round, n));
                        break;
                    case 2:
                    case 3:
                    case 4:
                        prefs->SetInt("c" + std::to_string(key), static_cast<int32_t>(n * 64 + key));
                        break;
                    default:
                        prefs->SetText("v" + std::to_string(key), TextValue(key, round, n + pick % 7));
                        break;
                }
            }
            engine().Step();
            if (n % 2 == 0) {
                // Let the disk catch up, so the kills spread over the writes rather than the sets.
                auto done = prefs->WaitForCompletion();
                while (!done.IsCompleted()) engine().Step();
            }
            const char beat = 'b';
            if (::write(beats, &beat, 1) != 1) ::_exit(3);
        }
    }
};

TEST_F(PreferenceArchiveCrash, AKilledWriterNeverLosesAKeyNorKeepsAValueItWasNotGiven) {
    {
        auto prefs = Open("crash");
        for (int k = 0; k < KeptKeys; ++k) prefs->SetLong("keep" + std::to_string(k), 7000 + k);
        for (int k = 0; k < ChangedKeys; ++k) {
            prefs->SetText("v" + std::to_string(k), "v" + std::to_string(k) + ":seed");
            prefs->SetInt("c" + std::to_string(k), k);
        }
        auto done = prefs->WaitForCompletion();
        Drain();
        ASSERT_TRUE(done.Result());
    }

    Lcg rng{20240611u};
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const uint32_t killAfter = 1 + rng.Next() % 40;
        const uint32_t childSeed = rng.Next();
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(pipe[0]);
            RunChild(pipe[1], childSeed, round);
        }
        ::close(pipe[1]);
        char beat;
        for (uint32_t i = 0; i < killAfter && ::read(pipe[0], &beat, 1) == 1; ++i) {
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ::close(pipe[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer died on its own: " << status;

        auto prefs = Open("crash");
        for (int k = 0; k < KeptKeys; ++k) {
            EXPECT_EQ(prefs->GetLong("keep" + std::to_string(k), -1), 7000 + k);
        }
        for (int k = 0; k < ChangedKeys; ++k) {
            const auto text = prefs->GetText("v" + std::to_string(k), std::nullopt);
            ASSERT_TRUE(text.has_value()) << "v" << k << " lost";
            EXPECT_TRUE(IsGivenText(k, *text)) << "v" << k << " = " << *text;
            const int32_t number = prefs->GetInt("c" + std::to_string(k), -1);
            EXPECT_TRUE(number >= 0 && number % 64 == k) << "c" << k << " = " << number;
        }
        for (const auto& [key, value] : prefs->Entries()) {
            if (!key.starts_with("new")) continue;
            ASSERT_EQ(value.TypeId, TextDataCoder::TypeId) << key;
            EXPECT_TRUE(IsGivenText(-1, *value.Data.As<Text>())) << key;
        }
        Drain();  // a damaged tail is rewritten here, as a restart would
    }
}

}  // namespace
}  // namespace Foundation::Archive
