// The 32 x 32 glyphs of the five mode buttons of the main window, on fuchsia (the colour
// the program makes transparent), drawn without smoothing so no pixel blends into it.
#include "GuiSupport.h"
#include "Pictures.h"

#include <QPainter>

namespace zobu::mkdata {
namespace {

const QColor Outline(40, 40, 60);

QImage ModeGlyph(void (*draw)(QPainter&))
{
    EnsureGuiApplication();
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    QPainter p(&image);
    draw(p);
    return image;
}

// A character in a tile, as the Chinese modes show their subject.
void CharacterTile(QPainter& p, const QRect& tile, const QColor& face, const QColor& ink, const char* text)
{
    p.setPen(Outline);
    p.setBrush(face);
    p.drawRect(tile);
    QFont font = PixelFont("AR PL KaitiM GB", tile.height() - 4, true);
    font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
    p.setPen(ink);
    p.drawText(tile.adjusted(1, 1, 0, 0), Qt::AlignCenter, QString::fromUtf8(text));
}

void Keyboard(QPainter& p)
{
    p.setPen(Outline);
    p.setBrush(QColor(200, 200, 210));
    p.drawRect(1, 12, 29, 17);
    for (int row = 0; row < 3; ++row)
        for (int key = 0; key < 6 - (row == 2 ? 2 : 0); ++key)
            p.fillRect(3 + row * 2 + key * 4, 14 + row * 5, 3, 3, QColor(250, 250, 250));
    p.fillRect(9, 26, 13, 2, QColor(250, 250, 250)); // space bar
    // A finger tip on F.
    p.setBrush(QColor(236, 180, 130));
    p.drawEllipse(12, 2, 7, 10);
    p.fillRect(14, 10, 4, 4, QColor(236, 180, 130));
}

// Two root tiles, 王 and 口, drawn stroke by stroke: a font at this size blurs them.
void Roots(QPainter& p)
{
    p.setPen(Outline);
    p.setBrush(QColor(255, 240, 190));
    p.drawRect(1, 1, 18, 18);
    const QColor red(170, 30, 30);
    for (int y : {4, 9, 15})
        p.fillRect(4, y, 13, 2, red);
    p.fillRect(9, 4, 2, 12, red);
    p.setBrush(QColor(200, 230, 255));
    p.drawRect(12, 12, 18, 18);
    p.setPen(QPen(QColor(20, 60, 160), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(16, 16, 10, 10);
}

void Characters(QPainter& p) { CharacterTile(p, QRect(1, 1, 29, 29), QColor(255, 250, 235), QColor(190, 20, 20), "汉"); }

void Article(QPainter& p)
{
    p.setPen(Outline);
    p.setBrush(Qt::white);
    p.drawRect(4, 1, 22, 29);
    for (int y = 6; y <= 24; y += 4)
        p.fillRect(8, y, y == 24 ? 8 : 14, 2, QColor(60, 90, 170));
    // A pen across the page.
    p.setPen(QPen(QColor(30, 30, 30), 3));
    p.drawLine(29, 12, 19, 26);
    p.setPen(QPen(QColor(200, 150, 40), 1));
    p.drawLine(19, 26, 17, 29);
}

void Test(QPainter& p)
{
    p.setPen(Outline);
    p.setBrush(QColor(60, 60, 70));
    p.drawRect(13, 1, 5, 3);
    p.setBrush(QColor(210, 50, 50));
    p.drawEllipse(2, 4, 27, 27);
    p.setBrush(Qt::white);
    p.drawEllipse(6, 8, 19, 19);
    p.setPen(QPen(QColor(20, 20, 20), 2));
    p.drawLine(15, 17, 15, 10);
    p.drawLine(15, 17, 20, 20);
}

} // namespace

QImage DrawEnglishModeGlyph() { return ModeGlyph(Keyboard); }
QImage DrawRootsModeGlyph() { return ModeGlyph(Roots); }
QImage DrawCharactersModeGlyph() { return ModeGlyph(Characters); }
QImage DrawArticleModeGlyph() { return ModeGlyph(Article); }
QImage DrawTestModeGlyph() { return ModeGlyph(Test); }

} // namespace zobu::mkdata
