#pragma once
// fcitx5 keeps its input-method groups in the key file XDG_CONFIG_HOME/fcitx5/profile:
// a section [Groups/<g>] per group (its name, layout and default input method) and a
// section [Groups/<g>/Items/<i>] per input method of the group, numbered from 0.
#include <optional>
#include <string>
#include <string_view>

namespace zobu {

// The profile without the items of the input method id in any group: the items after a
// removed one are numbered on, and a group's default input method is cleared when it was
// this one. Nothing when no group holds it.
std::optional<std::string> FcitxProfileWithout(std::string_view profile, std::string_view id);

} // namespace zobu
