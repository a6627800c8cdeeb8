/*
 * Exercises whole-file reads, atomic writes, copies, renames, removals and folder listings on real
 * files in a temporary folder. Most tests follow one pattern: put a known content in place, arm
 * FileFaults with a failure or a byte budget, run the operation, then check both the target's
 * content and the names left in the folder. The fault script is shared by all threads of the
 * process, so a failure that is armed but not used up would hit a later operation, even one that
 * only checks the result.
 */
#include "Support/File.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "Support/FileFaults.h"
#include "TempFolder.h"

namespace {

using Support::FileFaults;
namespace File = Support::File;

// GoogleTest builds a new fixture for each test. Members are destroyed in reverse order, so the
// fault scope ends before the folder object goes.
class FileTest : public ::testing::Test {
protected:
    TempFolder folder;
    FileFaults::Scope faults;
};

TEST_F(FileTest, WriteAtomicReplacesWholeContentAndLeavesNoScratch) {
    const auto target = folder / "data.json";
    File::WriteAtomic(target, std::string_view("a much longer first content"));
    File::WriteAtomic(target, std::string_view("short"));
    EXPECT_EQ(File::ReadAll(target), "short");
    // Comparing the full set of names, rather than looking for the target, is what reveals a
    // scratch file left behind.
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"data.json"}));

    // Zero bytes, 255 and both line-end characters would show a stop at a terminator or a text
    // conversion.
    const std::vector<std::uint8_t> binary{0, 1, 0, 255, 10, 13, 0};
    File::WriteAtomic(target, binary);
    EXPECT_EQ(File::ReadAllBytes(target), binary);

    // A default string_view has a null data pointer and size zero; writing it must empty the file,
    // not be refused or ignored.
    File::WriteAtomic(target, std::string_view());
    EXPECT_EQ(File::ReadAll(target), "");
}

TEST_F(FileTest, LargeContentSurvivesWriteReadAndCopy) {
    std::string big(3 * 1024 * 1024 + 17, '\0');
    // The pattern repeats every 251 bytes, which divides no power of two, so a block that lands in
    // the wrong place shows. A shift of 4096 bytes, for example, is 80 places off in the pattern.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 131 % 251);
    File::WriteAtomic(folder / "big", big);
    EXPECT_EQ(File::ReadAll(folder / "big"), big);
    File::Copy(folder / "big", folder / "copy");
    EXPECT_EQ(File::ReadAll(folder / "copy"), big);
}

// Whatever step of the write fails, the old content stays and the scratch file is gone.
TEST_F(FileTest, FailedWriteKeepsOldContentAndRemovesScratch) {
    struct Case {
        FileFaults::Op op;
        int error;
    };
    // One failure for each stage of an atomic write, in the order in which the stages run.
    const Case cases[] = {{FileFaults::Op::Open, EACCES},
                          {FileFaults::Op::Write, ENOSPC},
                          {FileFaults::Op::Sync, EIO},
                          {FileFaults::Op::Rename, EXDEV}};
    const auto target = folder / "state.json";
    File::WriteAtomic(target, std::string_view("old"));
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.op));
        FileFaults::FailNext(c.op, c.error);
        try {
            File::WriteAtomic(target, std::string_view("new content"));
            ADD_FAILURE() << "the write did not fail";
        } catch (const Support::IoError& e) {
            EXPECT_EQ(e.code().value(), c.error);
            // rfind with position 0 is a starts-with test, so the error may name either the target
            // or its scratch file, whose name begins with the target's.
            EXPECT_EQ(e.Path().filename().string().rfind("state.json", 0), 0u) << e.what();
        }
        // This read goes through the same seam, so it also shows that the single scripted failure
        // is spent.
        EXPECT_EQ(File::ReadAll(target), "old");
        EXPECT_EQ(folder.Names(), (std::set<std::string>{"state.json"}));
    }
    // The script is used up: the next write goes through.
    File::WriteAtomic(target, std::string_view("new content"));
    EXPECT_EQ(File::ReadAll(target), "new content");
}

TEST_F(FileTest, FailuresCountDownAndFollowThePathFilter) {
    File::WriteAtomic(folder / "a.json", std::string_view("a0"));
    File::WriteAtomic(folder / "b.json", std::string_view("b0"));
    // Two failures, for operations of any kind, but only on paths that match a.json. The write
    // below takes the first and the first read the second, so the second read succeeds and still
    // finds a0.
    FileFaults::FailNext(FileFaults::Op::Any, EIO, 2, "a.json");

    File::WriteAtomic(folder / "b.json", std::string_view("b1"));  // not matched
    EXPECT_THROW(File::WriteAtomic(folder / "a.json", std::string_view("a1")), Support::IoError);
    EXPECT_THROW(File::ReadAll(folder / "a.json"), Support::IoError);
    EXPECT_EQ(File::ReadAll(folder / "a.json"), "a0");
    EXPECT_EQ(File::ReadAll(folder / "b.json"), "b1");
}

// A kill part-way leaves what a crash would: the old target and a partial scratch file. Nothing can
// touch the disk afterwards, not even clean-up, until the seam is reset.
TEST_F(FileTest, KillLeavesOldTargetAndPartialScratch) {
    const std::string next = "0123456789";
    // Each budget is smaller than the ten bytes of the new content, so the kill comes before the
    // scratch file is complete.
    for (std::uint64_t budget : {0u, 4u, 9u}) {
        SCOPED_TRACE(budget);
        // Each round leaves a scratch file on purpose, so it needs its own folder for the count of
        // two names to hold.
        TempFolder local;
        const auto target = local / "prefs";
        File::WriteAtomic(target, std::string_view("old"));
        // Armed after the old content is written, so those three bytes do not use up any of the
        // budget.
        FileFaults::KillAfterBytes(budget);
        EXPECT_THROW(File::WriteAtomic(target, next), Support::SimulatedCrash);
        EXPECT_TRUE(FileFaults::Killed());
        EXPECT_THROW(File::Remove(target), Support::SimulatedCrash);
        EXPECT_THROW(File::ReadAll(target), Support::SimulatedCrash);
        // Without the reset the checks below would raise SimulatedCrash themselves.
        FileFaults::Reset();

        EXPECT_EQ(File::ReadAll(target), "old");
        const auto names = local.Names();
        ASSERT_EQ(names.size(), 2u);
        for (const auto& name : names) {
            if (name == "prefs") continue;
            EXPECT_EQ(name.substr(name.size() - 4), ".new");
            // The scratch file holds exactly the bytes that the budget let through: with 4 it is
            // 0123, with 0 it exists but is empty.
            EXPECT_EQ(File::ReadAll(local / name), next.substr(0, budget));
        }
        // A leftover scratch file must not stand in the way of the next write.
        File::WriteAtomic(target, next);
        EXPECT_EQ(File::ReadAll(target), next);
    }
}

TEST_F(FileTest, KillBudgetSpansSeveralWrites) {
    const auto target = folder / "t";
    // After abc 4 bytes are left, after defg none. Reaching zero does not kill yet, so the second
    // write still gets its rename; the kill comes with the first byte beyond the budget, the h.
    FileFaults::KillAfterBytes(7);
    File::WriteAtomic(target, std::string_view("abc"));
    File::WriteAtomic(target, std::string_view("defg"));  // exactly uses up the budget
    EXPECT_FALSE(FileFaults::Killed());
    EXPECT_THROW(File::WriteAtomic(target, std::string_view("h")), Support::SimulatedCrash);
    FileFaults::Reset();
    EXPECT_EQ(File::ReadAll(target), "defg");
}

TEST_F(FileTest, ReadAllTellsMissingFromOtherFailures) {
    try {
        File::ReadAll(folder / "missing");
        ADD_FAILURE() << "no error";
    } catch (const Support::FileNotFoundError& e) {
        EXPECT_EQ(e.code(), std::errc::no_such_file_or_directory);
    }
    // Here the parent folder is missing as well; the test asks only for the general error type.
    EXPECT_THROW(File::ReadAllBytes(folder / "missing" / "deeper"), Support::IoError);

    std::filesystem::create_directory(folder / "dir");
    try {
        File::ReadAll(folder / "dir");
        // The narrower type has to be caught first, because a missing file is reported as an
        // IoError too and the second handler would take it.
        ADD_FAILURE() << "no error";
    } catch (const Support::FileNotFoundError&) {
        ADD_FAILURE() << "a folder is not a missing file";
    } catch (const Support::IoError& e) {
        // On Linux it is the read from a folder that fails with EISDIR, so the error code tells
        // this case from a missing file.
        EXPECT_EQ(e.code().value(), EISDIR);
    }

    File::WriteAtomic(folder / "f", std::string_view("x"));
    FileFaults::FailNext(FileFaults::Op::Read, EIO);
    EXPECT_THROW(File::ReadAll(folder / "f"), Support::IoError);
}

TEST_F(FileTest, ExistsRemoveAndRename) {
    const auto a = folder / "a";
    EXPECT_FALSE(File::Exists(a));
    EXPECT_FALSE(File::Remove(a));
    File::WriteAtomic(a, std::string_view("A"));
    EXPECT_TRUE(File::Exists(a));
    // The parent is a regular file, not a folder; the answer must be a plain false instead of an
    // error.
    EXPECT_FALSE(File::Exists(a / "child"));

    File::WriteAtomic(folder / "b", std::string_view("B"));
    // The target already exists and is replaced, so b ends up with the content of a.
    File::Rename(a, folder / "b");
    EXPECT_FALSE(File::Exists(a));
    EXPECT_EQ(File::ReadAll(folder / "b"), "A");

    EXPECT_TRUE(File::Remove(folder / "b"));
    EXPECT_FALSE(File::Exists(folder / "b"));

    std::filesystem::create_directory(folder / "empty");
    // Remove also takes an empty folder, through rmdir.
    EXPECT_TRUE(File::Remove(folder / "empty"));

    File::WriteAtomic(a, std::string_view("A"));
    FileFaults::FailNext(FileFaults::Op::Remove, EACCES);
    EXPECT_THROW(File::Remove(a), Support::IoError);
    EXPECT_TRUE(File::Exists(a));
}

TEST_F(FileTest, CopyIsAtomic) {
    const auto from = folder / "main.json";
    const auto to = folder / "main.json.tmp";
    File::WriteAtomic(from, std::string_view("current"));
    File::WriteAtomic(to, std::string_view("previous backup"));

    // The filter limits the budget to the destination's side. The content has seven bytes, so the
    // copy dies after cur, and the old backup must still be whole.
    FileFaults::KillAfterBytes(3, "main.json.tmp");
    EXPECT_THROW(File::Copy(from, to), Support::SimulatedCrash);
    FileFaults::Reset();
    EXPECT_EQ(File::ReadAll(to), "previous backup");

    File::Copy(from, to);
    EXPECT_EQ(File::ReadAll(to), "current");
    EXPECT_EQ(File::ReadAll(from), "current");

    // A missing source has to be noticed before the destination is touched.
    EXPECT_THROW(File::Copy(folder / "none", to), Support::FileNotFoundError);
    EXPECT_EQ(File::ReadAll(to), "current");
}

// Writes on pool threads share one script: exactly the scripted number of operations fail.
TEST_F(FileTest, ScriptIsSharedSafelyAcrossThreads) {
    constexpr int kThreads = 6;
    constexpr int kWrites = 25;
    // The seven failures are spread over the threads in whatever order they arrive; the 150 writes
    // below are more than enough to use them all up.
    FileFaults::FailNext(FileFaults::Op::Write, EIO, 7);
    std::vector<int> failures(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop goes on changing it while the threads run.
        threads.emplace_back([&, t] {
            const auto target = folder / ("t" + std::to_string(t));
            for (int i = 0; i < kWrites; ++i) {
                // Repeats the same write until it goes through, so each scripted failure is
                // counted once and no value is skipped.
                for (;;) {
                    try {
                        File::WriteAtomic(target, std::to_string(i));
                        break;
                    } catch (const Support::IoError&) {
                        // Each thread writes only its own element, so the vector needs no lock;
                        // the sum is taken after the joins.
                        ++failures[t];
                    }
                }
            }
        });
    }
    for (auto& thread : threads) thread.join();
    int total = 0;
    for (int f : failures) total += f;
    // A countdown that is not atomic could hand one failure to two threads or lose one, and the
    // total would differ from 7.
    EXPECT_EQ(total, 7);
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(File::ReadAll(folder / ("t" + std::to_string(t))), std::to_string(kWrites - 1));
    }
    // One file per thread also means that the seven failed writes cleaned up after themselves.
    EXPECT_EQ(folder.Names().size(), static_cast<std::size_t>(kThreads));
}

}  // namespace

namespace {

TEST(FileScratchNames, OnlyOurOwnPatternBesideTheTargetCounts) {
    struct Case {
        const char* name;
        // A scratch name is the target's name followed by one or more groups of a dot, a number, a
        // dot, a number and .new. The match has to cover the whole name, so a longer ending such
        // as .newer fails.
        bool scratch;
    } cases[] = {
        {"a.json.123.4.new", true},
        {"a.json.1.0.new.1.1.new", true},  // a scratch file written through another
        {"a.json", false},
        {"a.json.tmp", false},
        {"a.json.tmp.123.4.new", false},  // the backup's scratch, not the file's
        {"a.json.123.new", false},
        {"a.json.x.4.new", false},
        {"a.json.123.4.old", false},
        {"a.json.123.4.new.", false},
        {"a.json.123.4.newer", false},
        {"b.json.123.4.new", false},
        {"a.jsonx.1.2.new", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(File::IsScratchOf(c.name, "a.json"), c.scratch) << c.name;
    }
}

TEST_F(FileTest, WriteAtomicViaLetsTheCallerWriteByNameAndRenamesItInPlace) {
    const auto target = folder / "events.bytes";
    File::WriteAtomic(target, std::string_view("old"));
    std::vector<std::filesystem::path> given;
    // Two rounds, so that the names handed to the callback can be compared.
    for (int i = 0; i < 2; ++i) {
        File::WriteAtomicVia(target, [&](const std::filesystem::path& scratch) {
            given.push_back(scratch);
            EXPECT_FALSE(std::filesystem::exists(scratch)) << "a fresh name, never a leftover";
            EXPECT_TRUE(File::IsScratchOf(scratch.filename().string(), "events.bytes"));
            // This inner atomic write makes a scratch file of its own, named after the first one;
            // that is where names with two number groups come from.
            File::WriteAtomic(scratch, std::string_view("new"));
        });
    }
    EXPECT_NE(given[0], given[1]);
    EXPECT_EQ(File::ReadAll(target), "new");
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"events.bytes"}));

    // A writer that fails, or writes nothing, leaves the old content and no scratch file.
    EXPECT_THROW(File::WriteAtomicVia(target,
                                      [](const std::filesystem::path& scratch) {
                                          File::WriteAtomic(scratch, std::string_view("half"));
                                          throw std::runtime_error("serializer failed");
                                      }),
                 std::runtime_error);
    // The callback creates no file, so there is nothing to rename into place, and that must
    // surface as an error.
    EXPECT_THROW(File::WriteAtomicVia(target, [](const std::filesystem::path&) {}), Support::IoError);
    FileFaults::FailNext(FileFaults::Op::Rename, EIO, 1, "events.bytes");
    EXPECT_THROW(File::WriteAtomicVia(target,
                                      [](const std::filesystem::path& scratch) {
                                          File::WriteAtomic(scratch, std::string_view("x"));
                                      }),
                 Support::IoError);
    EXPECT_EQ(File::ReadAll(target), "new");
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"events.bytes"}));
}

TEST_F(FileTest, RemoveScratchFilesTakesLeftoversButNotAWriteInProgress) {
    const auto target = folder / "a.json";
    File::WriteAtomic(target, std::string_view("kept"));
    // Two leftovers of a.json, one of them nested, then a scratch file of its backup and an
    // unrelated file. Only the first two may go.
    for (const char* name :
         {"a.json.99.1.new", "a.json.99.2.new.99.3.new", "a.json.tmp.99.4.new", "other.txt"}) {
        File::WriteAtomic(folder / name, std::string_view("x"));
    }
    std::vector<std::string> problems;
    // Running the clean-up inside the callback puts it in the middle of a write. The live scratch
    // file has the same name pattern as the leftovers, so the pattern alone cannot decide what is
    // removed.
    File::WriteAtomicVia(target, [&](const std::filesystem::path& scratch) {
        File::WriteAtomic(scratch, std::string_view("newest"));
        // A load beside a write of this process: the write's own scratch file stays.
        problems = File::RemoveScratchFiles(target);
        EXPECT_TRUE(std::filesystem::exists(scratch));
    });
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(File::ReadAll(target), "newest");
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"a.json", "a.json.tmp.99.4.new", "other.txt"}));

    // A removal that fails is reported, not thrown.
    File::WriteAtomic(folder / "a.json.99.5.new", std::string_view("x"));
    FileFaults::FailNext(FileFaults::Op::Remove, EIO, 1, "a.json.99.5.new");
    problems = File::RemoveScratchFiles(target);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("a.json.99.5.new"), std::string::npos) << problems[0];
    // A folder that does not exist holds no leftovers and counts as no problem.
    EXPECT_TRUE(File::RemoveScratchFiles(folder / "missing" / "b.json").empty());
}

TEST_F(FileTest, ListFolderFollowsEveryChangeOfTheFolder) {
    // Lists the folder anew on each call. Every check follows directly on a change, so a listing
    // carried over from an earlier call would fail. The set drops the order, which is therefore
    // not tested here.
    auto names = [&] {
        std::error_code error;
        auto listing = File::ListFolder(folder.Path(), error);
        EXPECT_FALSE(error) << error.message();
        return std::set<std::string>(listing->sorted.begin(), listing->sorted.end());
    };
    File::WriteAtomic(folder / "a.json", std::string_view("a"));
    EXPECT_EQ(names(), (std::set<std::string>{"a.json"}));
    File::WriteAtomic(folder / "b.json", std::string_view("b"));
    EXPECT_EQ(names(), (std::set<std::string>{"a.json", "b.json"}));
    File::Rename(folder / "a.json", folder / "c.json");
    EXPECT_EQ(names(), (std::set<std::string>{"b.json", "c.json"}));
    File::Remove(folder / "b.json");
    EXPECT_EQ(names(), (std::set<std::string>{"c.json"}));
    std::error_code error;
    auto listing = File::ListFolder(folder.Path(), error);
    EXPECT_TRUE(listing->Has("c.json"));
    // Has must compare the whole name; a prefix of an existing one is no match.
    EXPECT_FALSE(listing->Has("c.jso"));

    // The failure arrives through the error code, and the returned listing can still be
    // dereferenced and is empty.
    auto missing = File::ListFolder(folder / "missing", error);
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
    EXPECT_TRUE(missing->sorted.empty());
}

}  // namespace
