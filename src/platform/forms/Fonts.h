#pragma once
// The two Chinese fonts the windows name: "宋体" resolves to AR PL SungtiL GB and
// "隶书" to AR PL KaitiM GB.
#include <QFont>

namespace zobu {

void InstallFontSubstitutes();
// "宋体" at a pixel size, optionally bold.
QFont SongFont(int pixelSize, bool bold = false);

} // namespace zobu
