#pragma once
// Errors that end a handler and reach the application's error box. Their text is
// shown to the user as it stands.
#include <stdexcept>
#include <string>

namespace zobu {

struct ZobuError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A file that cannot be opened, read or written.
struct FileError : ZobuError {
    using ZobuError::ZobuError;
};

// A change refused because it would go through a symbolic link out of the program's folder.
struct LinkRefused : FileError {
    using FileError::FileError;
};

// The settings store failed, or a value has the wrong type.
struct RegistryError : ZobuError {
    using ZobuError::ZobuError;
};

} // namespace zobu
