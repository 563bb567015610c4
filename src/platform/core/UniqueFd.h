#pragma once
// A POSIX file descriptor that closes itself, and whole-buffer reads and writes
// that retry after signals and short transfers.
#include <cstddef>

namespace zobu {

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() { Reset(); }
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    int Release();
    void Reset();
    // Closes now and reports whether the close succeeded (a failed close can lose written data).
    bool Close();

private:
    int fd_ = -1;
};

// Reads until size bytes are in data or the end of the file; returns the count read, or -1 on error.
long long ReadFull(int fd, void* data, std::size_t size);
// Writes all size bytes; false on error.
bool WriteFull(int fd, const void* data, std::size_t size);

} // namespace zobu
