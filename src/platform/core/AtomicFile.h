#pragma once
// Replacing a whole file so that readers see either the old or the new content,
// never a half-written one: the bytes go to a new file in the same folder, are
// flushed to the disk, and the new file is renamed over the old one. The folder is
// opened once and the target is never written through a symbolic link.
#include "platform/core/OwnFolder.h"
#include "platform/core/UniqueFd.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace zobu {

// Throws FileError (naming the path and the reason) when the file cannot be written or is a
// symbolic link; the old file is then left as it was and no temporary file remains.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Copies the regular file source into folder as name, the same way: a link there is refused,
// a reader sees the old or the whole new file. The copy can be written by its owner.
// Throws FileError.
void CopyIntoFolder(const std::filesystem::path& source, const OwnFolder& folder, const std::string& name);

// The same for content written piece by piece: write to Fd(), then Commit. Until the
// commit the old file stays as it was; a writer dropped without a commit removes its
// temporary file.
class AtomicWriter {
public:
    // Throws FileError when the temporary file cannot be created, or when the target is a
    // symbolic link.
    explicit AtomicWriter(const std::filesystem::path& path);
    AtomicWriter(OwnFolder folder, std::string name);
    ~AtomicWriter();
    AtomicWriter(const AtomicWriter&) = delete;
    AtomicWriter& operator=(const AtomicWriter&) = delete;

    int Fd() const { return fd_.Get(); }
    // Flushes the content to the disk and puts it in the old file's place; the errno
    // of the first step that failed, 0 on success.
    int Commit();

private:
    OwnFolder folder_;
    std::string name_;
    std::string temp_;
    UniqueFd fd_;
    bool committed_ = false;
};

} // namespace zobu
