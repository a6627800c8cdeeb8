#pragma once

#include <cstdint>
#include <string>

namespace Support {

// Test seam under every operation of Support::File and Support::RandomAccessFile.
//
// A test scripts failures here; production code never touches it. While nothing is scripted, each file
// operation pays one relaxed atomic load. The script is process-wide and thread-safe, since writes run
// on pool threads.
//
//   FileFaults::FailNext(FileFaults::Op::Sync, ENOSPC);       // the next fsync fails with ENOSPC
//   FileFaults::FailNext(FileFaults::Op::Write, EIO, 2, "a.json"); // the next two writes to *a.json* fail
//   FileFaults::KillAfterBytes(100);                          // 100 more bytes reach disk, then "crash"
//
// A failure raises Support::IoError with the scripted errno, exactly as the real call would have.
// A kill lets the write that crosses the budget put its first bytes on disk, then raises
// Support::SimulatedCrash; from then on every operation (clean-up included) raises SimulatedCrash too,
// so the files stay exactly as a crash at that instant would leave them. Reset() (or the end of a
// FileFaults::Scope) revives the seam.
class FileFaults {
public:
    enum class Op {
        Any,       // matches every kind below
        Open,      // opening or creating a file or a folder handle
        Read,      // read()
        Write,     // write() / pwrite()
        Sync,      // fsync() / fdatasync(), of files and folders
        Rename,    // rename()
        Remove,    // unlink() / rmdir()
        Truncate,  // ftruncate()
    };

    // The next `count` operations of kind `op` whose path contains `pathContains` (any path when empty)
    // fail with `errorNumber`. Several scripts may be queued; each operation consumes the first that fits.
    static void FailNext(Op op, int errorNumber, int count = 1, std::string pathContains = {});

    // After `bytes` more bytes have been written (to paths containing `pathContains`), the write stops
    // short and the process counts as killed (see above). 0 kills at the next write.
    static void KillAfterBytes(std::uint64_t bytes, std::string pathContains = {});

    // Whether a scripted kill has happened since the last Reset().
    static bool Killed();

    // Forgets every script and revives a killed seam.
    static void Reset();

    // Resets on construction and destruction: one per test that scripts faults.
    class Scope {
    public:
        Scope() { Reset(); }
        ~Scope() { Reset(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };
};

}  // namespace Support
