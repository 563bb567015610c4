/*
 * Helpers for pages of typed lines. Some supply pictures and buttons, with a plain or drawn
 * picture where no file is used. The others move text and focus between neighbouring edits,
 * measuring lines in bytes as the targets are measured, not in QString characters.
 */
#include "practice/forms/PageSupport.h"

#include "platform/core/Errors.h"
#include "platform/core/Gradient.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/InstallPictures.h"
#include "practice/core/PracticeSession.h"
#include "practice/core/TypedText.h"
#include "practice/forms/PracticeEdit.h"
#include "practice/forms/PracticeHost.h"

#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace zobu {

std::filesystem::path LessonPath(const PracticeHost& host, const PracticeSession& session)
{
    return host.LessonText(session.LessonFile);
}

QImage LoadInstallPicture(const std::filesystem::path& installDir, const char* name, QSize fallbackSize, qreal scale)
{
    QImage picture = InstallPicture(installDir, name, scale).toImage();
    if (picture.isNull()) {
        picture = QImage(fallbackSize, QImage::Format_RGB32);
        picture.fill(QColor(212, 208, 200));
    }
    return picture.convertToFormat(QImage::Format_RGB32);
}

namespace {

QIcon DrawGlyph(const std::function<void(QPainter&)>& draw)
{
    // Glyphs are drawn in a 20 by 20 box, so the coordinates given to draw must stay within 0 to
    // 20.
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return QIcon(pixmap);
}

} // namespace

QIcon NextPageGlyph()
{
    return DrawGlyph([](QPainter& p) {
        QPainterPath arrow;
        arrow.moveTo(3, 7);
        arrow.lineTo(10, 7);
        arrow.lineTo(10, 2);
        arrow.lineTo(18, 10);
        arrow.lineTo(10, 18);
        arrow.lineTo(10, 13);
        arrow.lineTo(3, 13);
        arrow.closeSubpath();
        p.fillPath(arrow, QColor(0, 128, 0));
    });
}

QIcon EndPracticeGlyph()
{
    return DrawGlyph([](QPainter& p) {
        p.setBrush(QColor(192, 0, 0));
        p.setPen(Qt::NoPen);
        p.drawEllipse(2, 2, 16, 16);
        p.fillRect(7, 7, 6, 6, Qt::white);
    });
}

QPixmap PageStrip(QSize size)
{
    QImage strip(size, QImage::Format_RGB32);
    PaintGradient(strip, 1, RgbColour(0, 0, 128), RgbColour(0, 128, 128));
    return QPixmap::fromImage(strip);
}

bool BackToLineAbove(PracticeEdit* above, const std::string& aboveTarget)
{
    // A line exactly as long as its target counts as full. Only the length matters here, so wrong
    // characters do not hold the caret back.
    if (ByteLength(above->text()) >= aboveTarget.size())
        return false;
    above->setFocus();
    above->CaretToEnd();
    return true;
}

void PassSurplusOn(PracticeEdit* edit, PracticeEdit* next, std::size_t targetBytes)
{
    // The focus moves while this edit still holds its full text. A length check run from the next
    // edit's OnEnter therefore finds the line complete and does not send the caret back.
    next->setFocus();
    const auto [line, surplus] = SplitAtBytes(edit->text(), targetBytes);
    edit->setText(line);
    // Text already in the next line is kept behind the surplus: "ab" passed to a line holding "cd"
    // gives "abcd". With no surplus its text is not set, so no change is reported.
    if (!surplus.isEmpty())
        next->setText(surplus + next->text());
    next->CaretToEnd();
}

void RefuseEmptyText(const PracticeHost& host, const PracticeSession& session, int firstTag)
{
    // Reads the target from the session, so the first line must have been given its target before
    // this call.
    if (!session.Target(firstTag).empty())
        return;
    throw FileError("练习文本中没有可练习的文字：" + LessonPath(host, session).string());
}

QPushButton* MakePageButton(QWidget* parent, const char* name, const char* caption, QRect geometry, const QIcon& glyph)
{
    auto* b = new QPushButton(glyph, QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    b->setFont(SongFont(12));
    // A click on the button leaves the focus in the edit being typed in.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace zobu
