#pragma once
// Replacing a whole file so that readers see either the old or the new content,
// never a half-written one: the bytes go to a new file in the same folder, are
// flushed to the disk, and the new file is renamed over the old one.
#include "platform/core/UniqueFd.h"

#include <filesystem>
#include <functional>
#include <string_view>

namespace zobu {

// Throws FileError (naming the path and the reason) when the file cannot be written;
// the old file is then left as it was and no temporary file remains.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Lets write fill a fresh temporary file beside path (write gets the temporary's name) and
// renames it over path when write returns true; otherwise removes it and leaves path as it
// was. False when write fails or the temporary cannot be created, flushed or renamed.
bool ReplaceFileFrom(const std::filesystem::path& path,
                     const std::function<bool(const std::filesystem::path& temp)>& write);

// The same for content written piece by piece: write to Fd(), then Commit. Until the
// commit the old file stays as it was; a writer dropped without a commit removes its
// temporary file.
class AtomicWriter {
public:
    // Throws FileError when the temporary file cannot be created.
    explicit AtomicWriter(const std::filesystem::path& path);
    ~AtomicWriter();
    AtomicWriter(const AtomicWriter&) = delete;
    AtomicWriter& operator=(const AtomicWriter&) = delete;

    int Fd() const { return fd_.Get(); }
    // Flushes the content to the disk and puts it in the old file's place; the errno
    // of the first step that failed, 0 on success.
    int Commit();

private:
    std::filesystem::path path_;
    std::filesystem::path temp_;
    UniqueFd fd_;
    bool committed_ = false;
};

} // namespace zobu
