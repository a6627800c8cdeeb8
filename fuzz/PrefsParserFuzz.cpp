// Parses arbitrary bytes as a preference record log; whatever it accepts must survive being
// written back and parsed again.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "Foundation/Archive/ArchiveLog.h"
#include "Foundation/Archive/DataClient.h"
#include "Foundation/Archive/FileHandle.h"
#include "Foundation/Archive/NotSupportedException.h"

using namespace Foundation::Archive;

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "fuzz_prefs_parser: %s\n", what);
    // Aborting is what makes the fuzzer record the input as a crash; a plain return would count as
    // a pass.
    std::abort();
}

void Check(bool condition, const char* what) {
    if (!condition) Fail(what);
}

}  // namespace

// Damaged input is the normal case here: its warnings go nowhere instead of to the engine.
void ArchiveLog::SetWarningSink(Sink) {}
// These definitions take the place of the library's own, so a source file that also defines them
// cannot be linked into this program.
void ArchiveLog::LogWarning(std::string_view) {}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    FileHandle first;
    try {
        first = Bytes2FileHandle(bytes);
    } catch (const NotSupportedException&) {
        // Size is the only accepted reason for a refusal. Any other exception type is not caught
        // and stops the run.
        Check(size > static_cast<size_t>(MaxPreferenceBytes), "refused input within the limit");
        return 0;
    }

    Check(first.FileLength >= 0 && static_cast<size_t>(first.FileLength) <= size,
          "FileLength outside the data");
    // Stopping early must be flagged: 100 bytes with a FileLength of 60 is acceptable only if
    // OccurError is set.
    Check(first.OccurError || static_cast<size_t>(first.FileLength) == size, "clean parse stopped early");
    for (const auto& [key, value] : first.DataFromFile) {
        Check(value.Offset >= 0 && value.FormatLength >= 5, "entry with an impossible record");
        // A record takes 4 bytes plus FormatLength, so one at offset 0 with length 5 ends at 9.
        // The sum is done in 64 bits so that large values cannot overflow int.
        Check(int64_t{value.Offset} + 4 + value.FormatLength <= first.FileLength, "entry past FileLength");
    }

    // Write the live entries back as a fresh file, the way compaction does.
    std::vector<uint8_t> rewritten;
    for (const auto& [key, value] : first.DataFromFile) {
        const auto record = DataClient::ToBytes(key, value.Data, value.TypeId);
        rewritten.insert(rewritten.end(), record.begin(), record.end());
    }
    // The parser may refuse input above the limit, so there is nothing to compare.
    if (rewritten.size() > static_cast<size_t>(MaxPreferenceBytes)) return 0;

    const FileHandle second = Bytes2FileHandle(rewritten);
    Check(!second.OccurError, "rewritten file does not parse");
    // Only live entries were written, each key once, so nothing can have been superseded.
    Check(second.GarbageCount == 0, "rewritten file has garbage");
    Check(static_cast<size_t>(second.FileLength) == rewritten.size(), "rewritten file length differs");
    // Must come before the loop, which indexes both tables with the first one's size. Comparing by
    // index also requires the order to survive.
    Check(second.DataFromFile.size() == first.DataFromFile.size(), "rewritten table has another size");
    int64_t offset = 0;
    for (size_t i = 0; i < first.DataFromFile.size(); ++i) {
        const auto& [key1, value1] = first.DataFromFile[i];
        const auto& [key2, value2] = second.DataFromFile[i];
        Check(key1 == key2, "key changed");
        Check(value1.TypeId == value2.TypeId, "type id changed");
        Check(value1.Data == value2.Data, "value changed");
        Check(value2.Offset == offset, "rewritten records are not back to back");
        // With FormatLength 5 and then 10, the expected offsets are 0, 9 and 23.
        offset += 4 + int64_t{value2.FormatLength};
    }
    return 0;
}
