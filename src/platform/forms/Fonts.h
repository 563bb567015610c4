#pragma once
// The two Chinese fonts the windows name: "宋体" resolves to AR PL SungtiL GB and
// "隶书" to AR PL KaitiM GB.
#include <QFont>

namespace zobu {

void InstallFontSubstitutes();
// "宋体" at a pixel size, optionally bold.
QFont SongFont(int pixelSize, bool bold = false);
// The face of English practice text: a monospaced face whose l, 1, I, |, 0 and O
// differ, sized to the 8-pixel half-width cell of "宋体" 16 pixels.
QFont LatinPracticeFont();

} // namespace zobu
