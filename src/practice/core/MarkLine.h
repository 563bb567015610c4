#pragma once
// Drawing of a target line with its wrongly typed characters marked.
#include "practice/core/Score.h"

#include <QColor>
#include <QFont>
#include <QImage>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zobu {

// 61 spaces: marked with an empty typed text it wipes a 60-byte line picture.
const std::string& BlankLine();

// Colours of the line picture: plain text black on the button face, wrong
// characters yellow on red.
QColor ButtonFaceColour();
inline const QColor kWrongText{255, 255, 0};
inline const QColor kWrongBack{255, 0, 0};
inline const QColor kEndSpaceMark{160, 160, 160};

// Scores typed against target and draws target onto image at top 0 in the plain
// style of font, each piece on an opaque background. A typed character is drawn in
// the colours of its last typed byte; the untyped rest in the plain colours.
// Typed bytes beyond the target are counted and draw nothing. Pieces are placed
// where a single drawing of the whole target puts them. With endSpaceMark a space
// that ends the target, which must be typed but draws nothing, shows a faint mark.
LineCounts MarkLine(std::string_view typed, const QFont& font, QImage& image, std::string_view target,
                    bool endSpaceMark = false);

struct ShapedLine;

// A target line decoded once, character by character, for drawing it again on every
// change: its bytes, its text, and where each character lies in both. Its first
// drawing shapes the text; later drawings in the same font on a picture of the same
// resolution reuse that shape (copies of the target share it).
struct MarkTarget {
    struct Piece {
        std::size_t byteBegin;
        std::size_t byteEnd;
        qsizetype unitBegin;
    };
    std::string bytes;
    QString text;
    std::vector<Piece> pieces;
    mutable std::shared_ptr<const ShapedLine> shaped;
};
MarkTarget DecodeTarget(std::string bytes);

// MarkLine with the target decoded and typedBytes already scored.
void DrawMarkedLine(const LineScore& score, std::size_t typedBytes, const QFont& font, QImage& image,
                    const MarkTarget& target, bool endSpaceMark = false);

// What a picture shows of a target after a drawing: its shape, the image as drawn and
// which characters were marked wrong.
struct MarkedLook {
    std::shared_ptr<const ShapedLine> shape;
    qint64 imageKey = 0;
    std::vector<bool> wrong;
};
// DrawMarkedLine for a picture that keeps its look: when the image still holds the
// last drawing of the same target, only the characters whose colours changed are drawn
// again (a key changes one or none), with the same pixels a whole drawing gives. Returns
// the part of the image, in its own coordinates, that was drawn; empty when nothing
// changed.
QRect DrawMarkedLine(const LineScore& score, std::size_t typedBytes, const QFont& font, QImage& image,
                     const MarkTarget& target, bool endSpaceMark, MarkedLook* look);

} // namespace zobu
