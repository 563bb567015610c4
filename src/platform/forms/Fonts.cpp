#include "platform/forms/Fonts.h"

#include <QFontMetricsF>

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

QFont LatinPracticeFont()
{
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPixelSize(13);
    // A monospaced face's advance is a fixed share of its size; spacing makes the
    // cell exactly 8 pixels whatever the face's share.
    const qreal advance = QFontMetricsF(f).horizontalAdvance(QLatin1Char('x'));
    if (advance > 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, 8.0 - advance);
    return f;
}

} // namespace zobu
