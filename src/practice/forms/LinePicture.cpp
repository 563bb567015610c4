/*
 * Places and fills the picture of a target line, and scores an edit against its target while
 * redrawing that picture.
 */
#include "practice/forms/LinePicture.h"

#include "platform/core/Cp936.h"
#include "practice/core/MarkLine.h"
#include "practice/forms/PracticeEdit.h"


namespace zobu {

LinePicture::LinePicture(QWidget* parent, const char* name)
    : DevicePicture(parent, name, QRect(), ButtonFaceColour())
{
}

void LinePicture::PlaceOver(const QWidget* edit)
{
    // The gap is 2 pixels: an edit at y 100 with height 20 gets its picture at y 78, covering 78
    // to 97.
    Place(QRect(edit->x(), edit->y() - edit->height() - 2, edit->width(), edit->height()), ButtonFaceColour());
}

void LinePicture::Wipe()
{
    Image().fill(ButtonFaceColour());
    update();
}

LineCounts MarkLine(const PracticeEdit* edit, LinePicture* image, const std::string& target)
{
    const LineCounts counts = MarkLine(ToCp936(edit->text()), edit->font(), image->Image(), target, image->EndSpaceMark());
    image->update();
    return counts;
}

} // namespace zobu
