#include "platform/forms/Fonts.h"

namespace zobu {

void InstallFontSubstitutes()
{
    QFont::insertSubstitution(QStringLiteral("宋体"), QStringLiteral("AR PL SungtiL GB"));
    QFont::insertSubstitution(QStringLiteral("隶书"), QStringLiteral("AR PL KaitiM GB"));
}

QFont SongFont(int pixelSize, bool bold)
{
    QFont f(QStringLiteral("宋体"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

} // namespace zobu
