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
#include <cmath>

namespace zobu {

// A target's text laid out on one line in the plain font, for a picture's resolution:
// the shaped glyphs, where each character position lies, and the font's measures.
struct ShapedLine {
    QFont font;
    int dpiX, dpiY;
    QTextLayout layout;
    QTextLine line;
    std::vector<qreal> x; // of every position 0..text size
    qreal ascent, height, xHeight;

    // The layout keeps the font made for the picture, not the picture itself.
    ShapedLine(const QString& text, const QFont& plain, const QImage& image)
        : font(plain), dpiX(image.logicalDpiX()), dpiY(image.logicalDpiY()), layout(text, QFont(plain, &image))
    {
        layout.beginLayout();
        line = layout.createLine();
        line.setNumColumns(static_cast<int>(text.size()));
        layout.endLayout();
        for (qsizetype i = 0; i <= text.size(); ++i)
            x.push_back(line.cursorToX(static_cast<int>(i)));
        const QFontMetricsF metrics(plain, &image);
        ascent = metrics.ascent();
        height = metrics.height();
        xHeight = metrics.xHeight();
    }
    bool Fits(const QFont& plain, const QImage& image) const
    {
        return font == plain && dpiX == image.logicalDpiX() && dpiY == image.logicalDpiY();
    }
};

namespace {

const std::shared_ptr<const ShapedLine>& Shape(const MarkTarget& target, const QFont& plain, const QImage& image)
{
    if (!target.shaped || !target.shaped->Fits(plain, image))
        target.shaped = std::make_shared<const ShapedLine>(target.text, plain, image);
    return target.shaped;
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
    DrawMarkedLine(score, typedBytes, font, image, target, endSpaceMark, nullptr);
}

QRect DrawMarkedLine(const LineScore& score, std::size_t typedBytes, const QFont& font, QImage& image,
                     const MarkTarget& target, bool endSpaceMark, MarkedLook* look)
{
    const QString& text = target.text;
    const std::vector<MarkTarget::Piece>& pieces = target.pieces;
    if (pieces.empty())
        return {};

    QFont plain(font);
    plain.setBold(false);
    plain.setItalic(false);
    plain.setUnderline(false);
    plain.setStrikeOut(false);
    // Unhinted outlines: the hinting programs of the CJK fonts cost most of the drawing of
    // a line of characters not drawn before, and at this size they change little.
    plain.setHintingPreference(QFont::PreferNoHinting);

    const std::shared_ptr<const ShapedLine>& shape = Shape(target, plain, image);
    const QTextLine& line = shape->line;
    const std::vector<qreal>& x = shape->x;

    // A character the typing reached shows the verdict of its last typed byte.
    std::vector<bool> wrong(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i].byteBegin < typedBytes)
            wrong[i] = !score.byteRight[std::min(pieces[i].byteEnd, typedBytes) - 1];

    // Only the characters whose colours changed since the picture last showed this
    // target are drawn again, with a margin for glyphs that reach beyond their cell:
    // the whole line is drawn, clipped to them, and nothing else of it is touched.
    const QRectF whole(QPointF(0, 0), image.deviceIndependentSize());
    QRectF changed = whole;
    if (look && look->shape == shape && look->imageKey == image.cacheKey() && look->wrong.size() == wrong.size()) {
        qsizetype first = -1, last = -1;
        for (std::size_t i = 0; i < wrong.size(); ++i)
            if (wrong[i] != look->wrong[i]) {
                if (first < 0)
                    first = static_cast<qsizetype>(i);
                last = static_cast<qsizetype>(i);
            }
        if (first < 0)
            return {};
        const qsizetype lastEnd = last + 1 < static_cast<qsizetype>(pieces.size()) ? pieces[static_cast<std::size_t>(last) + 1].unitBegin : text.size();
        const qreal margin = std::ceil(shape->height);
        changed = QRectF(QPointF(x[static_cast<std::size_t>(pieces[static_cast<std::size_t>(first)].unitBegin)] - margin, 0),
                         QPointF(x[static_cast<std::size_t>(lastEnd)] + margin, whole.height()))
                      .intersected(whole);
    }
    const QRect clip = changed.toAlignedRect();
    // Glyphs further than this from the clip cannot reach into it.
    const qreal reach = std::ceil(shape->height);

    const QColor face = ButtonFaceColour();
    QPainter painter(&image);
    painter.setFont(plain);
    painter.setClipRect(clip);

    // Runs of neighbouring characters in the same colours are drawn in one go, from the
    // glyphs the layout has already shaped (shaping again costs as much as the layout),
    // on the baseline of the plain font.
    const QPointF baseline(0, shape->ascent - line.ascent());
    auto drawRun = [&](qsizetype from, qsizetype to, bool runWrong) {
        const qreal x0 = x[static_cast<std::size_t>(from)];
        const qreal x1 = x[static_cast<std::size_t>(to)];
        if (x1 < clip.left() - reach || x0 > clip.right() + 1 + reach)
            return;
        painter.fillRect(QRectF(x0, 0, x1 - x0, shape->height), runWrong ? kWrongBack : face);
        painter.setPen(runWrong ? kWrongText : QColor(Qt::black));
        while (from < to && x[static_cast<std::size_t>(from) + 1] < clip.left() - reach)
            ++from;
        while (to > from && x[static_cast<std::size_t>(to) - 1] > clip.right() + 1 + reach)
            --to;
        if (from < to)
            for (const QGlyphRun& run : line.glyphRuns(static_cast<int>(from), static_cast<int>(to - from)))
                painter.drawGlyphRun(baseline, run);
    };

    qsizetype runBegin = 0;
    bool runWrong = false;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (wrong[i] != runWrong) {
            if (pieces[i].unitBegin > runBegin)
                drawRun(runBegin, pieces[i].unitBegin, runWrong);
            runBegin = pieces[i].unitBegin;
            runWrong = wrong[i];
        }
    }
    drawRun(runBegin, text.size(), runWrong);
    if (endSpaceMark && target.bytes.back() == ' ') {
        // An open box on the baseline, as wide as the space, in a faint colour (the
        // wrong colour when the space was typed wrong).
        const qreal x0 = x[static_cast<std::size_t>(text.size() - 1)] + 1.5;
        const qreal x1 = x[static_cast<std::size_t>(text.size())] - 1.5;
        const qreal y = shape->ascent - 0.5;
        const qreal rise = std::max<qreal>(2, shape->xHeight / 3);
        painter.setPen(QPen(runWrong ? kWrongText : kEndSpaceMark, 1));
        painter.drawPolyline(QPolygonF({{x0, y - rise}, {x0, y}, {x1, y}, {x1, y - rise}}));
    }
    painter.end();
    if (look) {
        look->shape = shape;
        look->imageKey = image.cacheKey();
        look->wrong = std::move(wrong);
    }
    return clip;
}

} // namespace zobu
