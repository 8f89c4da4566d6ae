// A disk that fails on purpose: installed in place of the real file layer, it
// counts every file operation from 1 and, from the chosen one on, fails the
// way a real disk does.
//
//   fullDisk    from operation n on, every write, flush and file creation
//               fails with ENOSPC (the disk stays full)
//   ioError     operation n alone fails with EIO, whatever it is
//   shortWrite  the first write from operation n on takes only half of its
//               bytes; every write after it fails with ENOSPC
#pragma once

#include <cstddef>

enum class Fault { fullDisk, ioError, shortWrite };

class FaultyDisk {
public:
    FaultyDisk(Fault fault, int failAt);
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    // Whether any operation failed or wrote short: false once failAt lies
    // beyond the last operation.
    bool triggered() const;
    int operations() const;
};

const char* faultName(Fault fault);

// A disk with room for so many more bytes: the write that reaches the end
// takes what fits, and every write after it fails with ENOSPC, as a full
// disk does. Everything else works.
class DiskWithRoom {
public:
    explicit DiskWithRoom(std::size_t bytes);
    ~DiskWithRoom();
    DiskWithRoom(const DiskWithRoom&) = delete;
    DiskWithRoom& operator=(const DiskWithRoom&) = delete;
};
