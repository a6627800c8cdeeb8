/*
 * Exercises RandomAccessFile on real files in a fresh folder per test, and reads the final bytes
 * back by path through Support::File, independently of the object that wrote them. The tests cover
 * positioned reads and writes, transfer of the open file by move, and injected failures. Faults
 * are armed through static FileFaults calls, not through the file object, so each one is set just
 * before the operation meant to hit it.
 */
#include "Support/RandomAccessFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "Support/File.h"
#include "Support/FileFaults.h"
#include "TempFolder.h"

namespace {

using Support::FileFaults;
using Support::RandomAccessFile;

class RandomAccessFileTest : public ::testing::Test {
protected:
    TempFolder folder;
    // Declared after folder, so it is destroyed first, before the folder is removed.
    FileFaults::Scope faults;
};

TEST_F(RandomAccessFileTest, CreatesWritesAtOffsetsAndNeverTruncatesOnOpen) {
    const auto path = folder / "settings.prefs";
    {
        RandomAccessFile file(path);
        EXPECT_TRUE(Support::File::Exists(path));
        EXPECT_EQ(file.Size(), 0u);
        file.WriteAt(0, std::string_view("hello world"));
        file.WriteAt(6, std::string_view("there"));
        file.WriteAt(14, std::string_view("!"));  // past the end: the gap reads as zeros
        file.Flush();
        EXPECT_EQ(file.Size(), 15u);
    }
    // Bytes 6-10 are overwritten and 11-13 are the gap. The explicit length 15 is needed because a
    // plain literal would end at the first zero.
    EXPECT_EQ(Support::File::ReadAll(path), std::string("hello there\0\0\0!", 15));

    RandomAccessFile again(path);
    EXPECT_EQ(again.Size(), 15u);
    std::vector<std::uint8_t> buffer(8);
    EXPECT_EQ(again.ReadAt(6, buffer), 8u);
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 5), "there");
    EXPECT_EQ(again.ReadAt(12, buffer), 3u);  // short at the end

    again.Truncate(5);
    EXPECT_EQ(again.Size(), 5u);
    again.Close();
    EXPECT_FALSE(again.IsOpen());
    EXPECT_THROW(again.WriteAt(0, std::string_view("x")), Support::IoError);
    EXPECT_EQ(Support::File::ReadAll(path), "hello");
}

TEST_F(RandomAccessFileTest, MovedFileKeepsWorking) {
    RandomAccessFile a(folder / "x");
    RandomAccessFile b = std::move(a);
    EXPECT_FALSE(a.IsOpen());
    b.WriteAt(0, std::string_view("moved"));
    RandomAccessFile c(folder / "y");
    // c already has y open here; afterwards its writes must land in x, where offset 5 is just past
    // "moved".
    c = std::move(b);
    c.WriteAt(5, std::string_view("!"));
    c.Close();
    EXPECT_EQ(Support::File::ReadAll(folder / "x"), "moved!");
}

TEST_F(RandomAccessFileTest, FaultsReachEveryOperation) {
    RandomAccessFile file(folder / "log");
    file.WriteAt(0, std::string_view("0123456789"));

    FileFaults::FailNext(FileFaults::Op::Sync, EIO);
    EXPECT_THROW(file.Flush(), Support::IoError);
    FileFaults::FailNext(FileFaults::Op::Truncate, EFBIG);
    EXPECT_THROW(file.Truncate(0), Support::IoError);
    FileFaults::FailNext(FileFaults::Op::Write, ENOSPC);
    EXPECT_THROW(file.WriteAt(10, std::string_view("abc")), Support::IoError);
    // Neither the failed truncate to 0 nor the failed append at 10 may change the length.
    EXPECT_EQ(file.Size(), 10u);

    // A kill in the middle of a positioned write leaves exactly the first bytes in place.
    FileFaults::KillAfterBytes(2);
    EXPECT_THROW(file.WriteAt(3, std::string_view("ABCDE")), Support::SimulatedCrash);
    // The kill outlasts the write that triggered it: later operations also throw.
    EXPECT_THROW(file.Flush(), Support::SimulatedCrash);
    FileFaults::Reset();
    // Only A and B reached offsets 3 and 4; 5 onwards keeps the old digits.
    EXPECT_EQ(Support::File::ReadAll(folder / "log"), "012AB56789");

    FileFaults::FailNext(FileFaults::Op::Open, EMFILE);
    EXPECT_THROW(RandomAccessFile(folder / "other"), Support::IoError);
    // A failed open must not leave an empty file behind.
    EXPECT_FALSE(Support::File::Exists(folder / "other"));
}

}  // namespace
