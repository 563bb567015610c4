#include "practice/core/MarkLine.h"

#include "platform/core/Cp936.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPolygonF>
#include <QTextLayout>

#include <algorithm>

namespace zobu {

namespace {

// One character of the target: its bytes and its UTF-16 units in the drawn text.
struct Piece {
    std::size_t byteBegin;
    std::size_t byteEnd;
    qsizetype unitBegin;
};

// Decodes target character by character, so that every character keeps its own
// place in the drawn text whatever its bytes hold.
QString DecodePieces(std::string_view target, std::vector<Piece>& pieces)
{
    const std::vector<ByteClass> classes = ClassifyBytes(target);
    QString text;
    for (std::size_t b = 0; b < target.size();) {
        std::size_t e = b + 1;
        if (e < target.size() && classes[e] == ByteClass::Trail)
            ++e;
        pieces.push_back({b, e, text.size()});
        text += FromCp936(target.substr(b, e - b));
        b = e;
    }
    return text;
}

} // namespace

const std::string& BlankLine()
{
    static const std::string blank(61, ' ');
    return blank;
}

QColor ButtonFaceColour()
{
    return qGuiApp ? QGuiApplication::palette().color(QPalette::Button) : QColor(240, 240, 240);
}

LineCounts MarkLine(std::string_view typed, const QFont& font, QImage& image, std::string_view target,
                    bool endSpaceMark)
{
    const LineScore score = Score(typed, target);
    std::vector<Piece> pieces;
    const QString text = DecodePieces(target, pieces);
    if (pieces.empty())
        return score.counts;

    QFont plain(font);
    plain.setBold(false);
    plain.setItalic(false);
    plain.setUnderline(false);
    plain.setStrikeOut(false);
    // Unhinted outlines: the hinting programs of the CJK fonts cost most of the drawing of
    // a line of characters not drawn before, and at this size they change little.
    plain.setHintingPreference(QFont::PreferNoHinting);

    QTextLayout layout(text, plain, &image);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setNumColumns(static_cast<int>(text.size()));
    layout.endLayout();

    const QFontMetricsF metrics(plain, &image);
    const QColor face = ButtonFaceColour();
    QPainter painter(&image);
    painter.setFont(plain);

    // Runs of neighbouring characters in the same colours are drawn in one go, from the
    // glyphs the layout has already shaped (shaping again costs as much as the layout),
    // on the baseline of the plain font.
    const QPointF baseline(0, metrics.ascent() - line.ascent());
    auto drawRun = [&](qsizetype from, qsizetype to, bool wrong) {
        const qreal x0 = line.cursorToX(static_cast<int>(from));
        const qreal x1 = line.cursorToX(static_cast<int>(to));
        painter.fillRect(QRectF(x0, 0, x1 - x0, metrics.height()), wrong ? kWrongBack : face);
        painter.setPen(wrong ? kWrongText : QColor(Qt::black));
        for (const QGlyphRun& run : line.glyphRuns(static_cast<int>(from), static_cast<int>(to - from)))
            painter.drawGlyphRun(baseline, run);
    };

    qsizetype runBegin = 0;
    bool runWrong = false;
    for (const Piece& piece : pieces) {
        // A character the typing reached shows the verdict of its last typed byte.
        bool wrong = false;
        if (piece.byteBegin < typed.size())
            wrong = !score.byteRight[std::min(piece.byteEnd, typed.size()) - 1];
        if (wrong != runWrong) {
            if (piece.unitBegin > runBegin)
                drawRun(runBegin, piece.unitBegin, runWrong);
            runBegin = piece.unitBegin;
            runWrong = wrong;
        }
    }
    drawRun(runBegin, text.size(), runWrong);
    if (endSpaceMark && target.back() == ' ') {
        // An open box on the baseline, as wide as the space, in a faint colour (the
        // wrong colour when the space was typed wrong).
        const qreal x0 = line.cursorToX(static_cast<int>(text.size() - 1)) + 1.5;
        const qreal x1 = line.cursorToX(static_cast<int>(text.size())) - 1.5;
        const qreal y = metrics.ascent() - 0.5;
        const qreal rise = std::max<qreal>(2, metrics.xHeight() / 3);
        painter.setPen(QPen(runWrong ? kWrongText : kEndSpaceMark, 1));
        painter.drawPolyline(QPolygonF({{x0, y - rise}, {x0, y}, {x1, y}, {x1, y - rise}}));
    }
    return score.counts;
}

} // namespace zobu
