#include "practice/forms/LinePicture.h"

#include "platform/core/Cp936.h"
#include "practice/core/MarkLine.h"
#include "practice/forms/PracticeEdit.h"

#include <QPainter>

namespace zobu {

LinePicture::LinePicture(QWidget* parent, const char* name) : QWidget(parent)
{
    setObjectName(name);
}

void LinePicture::PlaceOver(const QWidget* edit)
{
    setGeometry(edit->x(), edit->y() - edit->height() - 2, edit->width(), edit->height());
    image_ = QImage(size(), QImage::Format_RGB32);
    Wipe();
}

void LinePicture::Wipe()
{
    image_.fill(ButtonFaceColour());
    update();
}

void LinePicture::paintEvent(QPaintEvent*)
{
    QPainter(this).drawImage(0, 0, image_);
}

LineCounts MarkLine(const PracticeEdit* edit, LinePicture* image, const std::string& target)
{
    const LineCounts counts = MarkLine(ToCp936(edit->text()), edit->font(), image->Image(), target, image->EndSpaceMark());
    image->update();
    return counts;
}

} // namespace zobu
