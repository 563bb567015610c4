#pragma once
// The temporary files of atomic writes: ".NAME.PID.N.tmp" beside the target NAME, made by
// process PID. A writer killed between creating its temporary and renaming it leaves the
// file behind; the next write of the same target removes such strays.
#include "platform/core/UniqueFd.h"

#include <filesystem>

namespace zobu {

// Removes the strays beside path, then creates a fresh temporary there, opened for writing,
// and names it in temp. The name counts as in use until ReleaseTemporary. Throws FileError.
UniqueFd CreateTemporary(const std::filesystem::path& path, std::filesystem::path& temp);
void ReleaseTemporary(const std::filesystem::path& temp);

// Removes the temporaries of path whose writer is gone: the process has ended, or it is this
// process and it no longer writes them. Other files, and temporaries of other targets, stay.
void RemoveStrayTemporaries(const std::filesystem::path& path);

} // namespace zobu
