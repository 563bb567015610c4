#pragma once
// The two keyboard pictures and the key-position file made from the layout of
// KeyboardLayout.h.
#include <QColor>
#include <QImage>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zobu::mkdata {

inline const QColor KeyOutline{64, 64, 72};
inline const QColor EnglishBackground{58, 66, 80};
inline const QColor RootBackground{208, 207, 192};
inline const QColor RootInk{20, 20, 20};
inline const QColor KeyNameInk{170, 20, 20};

// File names of the pictures in the installation folder.
inline constexpr const char* EnglishKeyboardFile = "EnglishKeyboard.bmp";
inline constexpr const char* RootKeyboardFile = "RootKeyboard.bmp";
inline constexpr const char* RootKeyboardDoubleFile = "RootKeyboard@2x.bmp";

// One 16 x 16 glyph of layer 1: 2 bytes per row, most significant bit leftmost.
using Glyph = std::array<uint8_t, 32>;

// The roots of each Wubi key, by upper-case letter A..Y (index letter - 'A').
using RootsByLetter = std::array<std::vector<Glyph>, 25>;

QImage DrawEnglishKeyboard();
// The root keyboard at `scale` device pixels per pixel (its device pixel ratio): the
// same layout, with the key rectangles of ZOBU.KPF times scale.
QImage DrawRootKeyboard(const RootsByLetter& roots, int scale = 1);

// Key face: fill, a one-pixel outline on the rectangle's own border and a
// soft bevel inside it.
void DrawKeyFace(QImage& image, const QRect& rect, const QColor& fill);

// The key-position records (8 bytes each, records 0..84) of the layout.
std::string EncodeKeyPositions();

// Reads the roots of every key from a root glyph font file.
RootsByLetter ReadRootGlyphs(const std::filesystem::path& zgf);

// Writes the two pictures and ZOBU.KPF into the installation folder; the
// root picture needs ZOBU.ZGF there.
void WriteKeyboards(const std::filesystem::path& installDir);

} // namespace zobu::mkdata
