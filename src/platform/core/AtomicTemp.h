#pragma once
// The temporary files of atomic writes: ".NAME.PID.N.tmp" beside the target NAME, made by
// process PID. A writer killed between creating its temporary and renaming it leaves the
// file behind; the next write of the same target removes such strays, and those of earlier
// versions that made a temporary of a temporary ("..NAME.P.N.tmp.P.M.tmp") too.
#include "platform/core/OwnFolder.h"
#include "platform/core/UniqueFd.h"

#include <filesystem>
#include <string>

namespace zobu {

// Removes the strays of target in folder, then creates a fresh temporary there (never through a
// link), opened for writing, and names it in temp. The name counts as in use until
// ReleaseTemporary. Throws FileError.
UniqueFd CreateTemporary(const OwnFolder& folder, const std::string& target, std::string& temp);
void ReleaseTemporary(const OwnFolder& folder, const std::string& temp);

// Removes the temporaries of target whose writer is gone: the process has ended, or it is this
// process and it no longer writes them. Other files, and temporaries of other targets, stay.
void RemoveStrayTemporaries(const OwnFolder& folder, const std::string& target);
void RemoveStrayTemporaries(const std::filesystem::path& path);

} // namespace zobu
