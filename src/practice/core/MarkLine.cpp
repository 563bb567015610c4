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

// A target's text laid out on one line in the plain font, for a picture's resolution.
struct ShapedLine {
    QFont font;
    int dpiX, dpiY;
    QTextLayout layout;
    QTextLine line;

    // The layout keeps the font made for the picture, not the picture itself.
    ShapedLine(const QString& text, const QFont& plain, const QImage& image)
        : font(plain), dpiX(image.logicalDpiX()), dpiY(image.logicalDpiY()), layout(text, QFont(plain, &image))
    {
        layout.beginLayout();
        line = layout.createLine();
        line.setNumColumns(static_cast<int>(text.size()));
        layout.endLayout();
    }
    bool Fits(const QFont& plain, const QImage& image) const
    {
        return font == plain && dpiX == image.logicalDpiX() && dpiY == image.logicalDpiY();
    }
};

namespace {

const ShapedLine& Shape(const MarkTarget& target, const QFont& plain, const QImage& image)
{
    if (!target.shaped || !target.shaped->Fits(plain, image))
        target.shaped = std::make_shared<const ShapedLine>(target.text, plain, image);
    return *target.shaped;
}

} // namespace

// Decodes target character by character, so that every character keeps its own
// place in the drawn text whatever its bytes hold.
MarkTarget DecodeTarget(std::string bytes)
{
    MarkTarget target;
    target.bytes = std::move(bytes);
    const std::string_view b(target.bytes);
    const std::vector<ByteClass> classes = ClassifyBytes(b);
    for (std::size_t i = 0; i < b.size();) {
        std::size_t e = i + 1;
        if (e < b.size() && classes[e] == ByteClass::Trail)
            ++e;
        target.pieces.push_back({i, e, target.text.size()});
        target.text += FromCp936(b.substr(i, e - i));
        i = e;
    }
    return target;
}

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
    DrawMarkedLine(score, typed.size(), font, image, DecodeTarget(std::string(target)), endSpaceMark);
    return score.counts;
}

void DrawMarkedLine(const LineScore& score, std::size_t typedBytes, const QFont& font, QImage& image,
                    const MarkTarget& target, bool endSpaceMark)
{
    const QString& text = target.text;
    const std::vector<MarkTarget::Piece>& pieces = target.pieces;
    if (pieces.empty())
        return;

    QFont plain(font);
    plain.setBold(false);
    plain.setItalic(false);
    plain.setUnderline(false);
    plain.setStrikeOut(false);
    // Unhinted outlines: the hinting programs of the CJK fonts cost most of the drawing of
    // a line of characters not drawn before, and at this size they change little.
    plain.setHintingPreference(QFont::PreferNoHinting);

    const QTextLine& line = Shape(target, plain, image).line;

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
    for (const MarkTarget::Piece& piece : pieces) {
        // A character the typing reached shows the verdict of its last typed byte.
        bool wrong = false;
        if (piece.byteBegin < typedBytes)
            wrong = !score.byteRight[std::min(piece.byteEnd, typedBytes) - 1];
        if (wrong != runWrong) {
            if (piece.unitBegin > runBegin)
                drawRun(runBegin, piece.unitBegin, runWrong);
            runBegin = piece.unitBegin;
            runWrong = wrong;
        }
    }
    drawRun(runBegin, text.size(), runWrong);
    if (endSpaceMark && target.bytes.back() == ' ') {
        // An open box on the baseline, as wide as the space, in a faint colour (the
        // wrong colour when the space was typed wrong).
        const qreal x0 = line.cursorToX(static_cast<int>(text.size() - 1)) + 1.5;
        const qreal x1 = line.cursorToX(static_cast<int>(text.size())) - 1.5;
        const qreal y = metrics.ascent() - 0.5;
        const qreal rise = std::max<qreal>(2, metrics.xHeight() / 3);
        painter.setPen(QPen(runWrong ? kWrongText : kEndSpaceMark, 1));
        painter.drawPolyline(QPolygonF({{x0, y - rise}, {x0, y}, {x1, y}, {x1, y - rise}}));
    }
}

} // namespace zobu
