#pragma once
// Writes, renames and deletes in the program's folders act on the entries themselves. A
// folder is opened once and every change goes through its descriptor (openat, renameat,
// unlinkat): no folder below it is reached through a symbolic link, and an entry that is a
// link is refused instead of being written through. A link planted in the installation (a
// damaged copy, another login on a shared machine) then leads no change out of it.
#include "platform/core/UniqueFd.h"

#include <filesystem>
#include <optional>
#include <string>

namespace zobu {

enum class EntryKind { Missing, File, Folder, Link, Other };

class OwnFolder {
public:
    // Opens folder (the way to it may pass links: that is where the program, or the user, put
    // it), then each part of below under it without following a link; with create, a missing
    // part is made. Throws LinkRefused naming a link, FileError for other reasons.
    explicit OwnFolder(const std::filesystem::path& folder, const std::filesystem::path& below = {},
                       bool create = false);
    // A second handle on the same folder (wherever its path now leads).
    OwnFolder(const OwnFolder& other);
    OwnFolder(OwnFolder&&) noexcept = default;
    OwnFolder& operator=(const OwnFolder&) = delete;
    OwnFolder& operator=(OwnFolder&&) noexcept = default;

    // The folder as named (folder / below).
    const std::filesystem::path& Path() const { return path_; }
    int Fd() const { return fd_.Get(); }

    // What the entry is, a link not followed.
    EntryKind Kind(const std::string& name) const;
    // Throws LinkRefused when the entry is a symbolic link.
    void RefuseLink(const std::string& name) const;

    // The name of path's entry when path's folder, wherever it leads, is this very folder.
    std::optional<std::string> EntryOf(const std::filesystem::path& path) const;

    // Deletes the entry (a file, or a link itself, never what a link leads to). True when it is
    // gone or was not there; false when it stays or is a folder.
    bool Remove(const std::string& name) const;
    // Deletes the entry when it is an empty folder.
    void RemoveEmptyFolder(const std::string& name) const;
    // Renames an entry inside the folder; false (errno set) when it fails.
    bool Rename(const std::string& from, const std::string& to) const;
    // Flushes the folder's entries to the disk (best effort).
    void Sync() const;

private:
    std::filesystem::path path_;
    UniqueFd fd_;
};

// The message of a change refused because the entry is a symbolic link.
std::string LinkRefusedMessage(const std::filesystem::path& path);

// The path to give SQLite for a store file: its folder where it really is, so that SQLite, told to
// follow no link, refuses only a link at the file itself. The store and its journals must not be
// links. Throws LinkRefused when one is, FileError when the folder cannot be found.
std::filesystem::path StorePathWithoutLinks(const std::filesystem::path& storeFile);

} // namespace zobu
