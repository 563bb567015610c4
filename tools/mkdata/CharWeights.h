#pragma once
// How often each character is used, from the word weights of a balanced corpus: the
// essay of rime-essay (Debian package rime-essay), one "word<TAB>weight" a line, in
// traditional characters. Each word is turned into simplified characters first, and its
// weight is added to every character of it.
#include "VariantForms.h"

#include <filesystem>
#include <map>
#include <string_view>

namespace zobu::mkdata {

using CharWeights = std::map<char32_t, double>;

// Lines without a tab or without a whole non-negative number as weight are skipped.
CharWeights SumCharWeights(std::string_view essay, const VariantForms& variants);

// Throws FileError when the file cannot be read or gives no weight at all.
CharWeights ReadCharWeights(const std::filesystem::path& essay, const VariantForms& variants);

} // namespace zobu::mkdata
