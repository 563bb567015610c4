/*
 * Draws the English keyboard key by key: a face in the colour of the finger that types it, then
 * its captions, then a ridge on F and J.
 */
#include "GuiSupport.h"
#include "KeyboardLayout.h"
#include "KeyboardPictures.h"

#include <QPainter>

namespace zobu::mkdata {
namespace {

// Finger-zone colours, the same finger of either hand in the same colour.
QColor FingerColour(Finger finger)
{
    // The two index fingers differ in colour, unlike the other pairs, so their neighbouring zones
    // can be told apart. The thumb falls through to the grey at the end.
    switch (finger) {
    case Finger::LeftPinky:
    case Finger::RightPinky: return {246, 200, 160};
    case Finger::LeftRing:
    case Finger::RightRing: return {190, 226, 178};
    case Finger::LeftMiddle:
    case Finger::RightMiddle: return {176, 208, 240};
    case Finger::LeftIndex: return {250, 236, 150};
    case Finger::RightIndex: return {226, 196, 236};
    case Finger::Thumb: break;
    }
    return {226, 226, 222};
}

// A key without a lower caption shows one small text at the bottom left, a letter key a large
// capital with a small lower-case letter, and any other key its two signs one above the other.
void DrawCaptions(QPainter& p, const KeyCap& key)
{
    const QRect face = key.rect.adjusted(4, 2, -4, -3);
    p.setPen(QColor(30, 30, 36));
    if (key.lower.isEmpty()) {
        p.setFont(PixelFont("DejaVu Sans", 10));
        p.drawText(face, Qt::AlignLeft | Qt::AlignBottom, key.upper);
        return;
    }
    // "a" under "A" passes as a letter; "1" under "!" does not, since "1" has no other upper case.
    // The first test keeps out keys whose two captions are the same.
    const bool letter = key.lower != key.upper && key.lower.toUpper() == key.upper;
    if (letter) {
        p.setFont(PixelFont("DejaVu Sans", 15, true));
        p.drawText(face, Qt::AlignLeft | Qt::AlignTop, key.upper);
        p.setFont(PixelFont("DejaVu Sans", 11));
        p.setPen(QColor(90, 90, 100));
        p.drawText(face, Qt::AlignRight | Qt::AlignBottom, key.lower);
        return;
    }
    p.setFont(PixelFont("DejaVu Sans Mono", 13, true));
    p.drawText(face, Qt::AlignLeft | Qt::AlignTop, key.upper);
    p.drawText(face, Qt::AlignLeft | Qt::AlignBottom, key.lower);
}

} // namespace

QImage DrawEnglishKeyboard()
{
    EnsureGuiApplication();
    QImage image(EnglishKeyboardSize, QImage::Format_RGB32);
    image.fill(EnglishBackground);
    for (const KeyCap& key : EnglishKeys()) {
        DrawKeyFace(image, key.rect, FingerColour(key.finger));
        // Qt allows one active painter on an image at a time, so this one opens after DrawKeyFace
        // has returned and closes at the end of each pass.
        QPainter p(&image);
        p.setRenderHint(QPainter::TextAntialiasing);
        DrawCaptions(p, key);
        // The home keys of the index fingers carry a small ridge.
        if (key.lower == "f" || key.lower == "j") {
            const QRect c = key.rect;
            // The ridge sits at the bottom left, clear of the small letter at the bottom right.
            p.fillRect(QRect(c.left() + 5, c.bottom() - 6, 10, 2), QColor(60, 60, 70));
        }
    }
    return image;
}

} // namespace zobu::mkdata
