#pragma once
// A check of a CHM file's own layout before chmlib is let at it. chmlib trusts the
// header, the directory chunks and the LZX control records: a zero window or block
// length divides by zero and a long name overruns its buffer. The check walks the
// same structures with every size and offset bounded and reports the first fault.
#include <string>
#include <string_view>

namespace zobu {

// Empty when the layout is sound, else a short description of the first fault.
std::string ChmLayoutFault(std::string_view file);

} // namespace zobu
