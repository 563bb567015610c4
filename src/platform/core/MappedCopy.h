#pragma once
// Copying out of a file mapping. When the file shrinks after it was mapped, touching a
// page past its new end raises SIGBUS; the copy catches that and reports it instead.
#include <cstddef>

namespace zobu {

// Copies n bytes from src (inside a file mapping) to dst. Returns false, with dst in an
// unspecified state, when the pages are no longer backed by the file.
bool CopyFromMapping(void* dst, const void* src, std::size_t n);

} // namespace zobu
