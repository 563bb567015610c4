#pragma once
// The picture of a target line above its edit, and MarkLine on a page's edit.
#include "platform/forms/DevicePicture.h"
#include "practice/core/MarkLine.h"
#include "practice/core/Score.h"

#include <string>

namespace zobu {

class PracticeEdit;

// Drawn at the screen's resolution, so the line's text is as sharp as the edit's.
class LinePicture : public DevicePicture {
    Q_OBJECT
public:
    LinePicture(QWidget* parent, const char* name);

    // Places the picture just above edit, as wide and as tall as the edit, and fills it
    // with the button face.
    void PlaceOver(const QWidget* edit);
    // Fills the picture with the button face: no target line drawn.
    void Wipe();
    // What the picture shows of its target line, for drawing only what a key changes.
    MarkedLook& Look() { return look_; }
    // Lines of running text: a space that ends the line is shown by a faint mark.
    void SetEndSpaceMark(bool on) { endSpaceMark_ = on; }
    bool EndSpaceMark() const { return endSpaceMark_; }

private:
    bool endSpaceMark_ = false;
    MarkedLook look_;
};

// Scores the edit's text against target and redraws target on the picture in the
// edit's font, wrong characters marked.
LineCounts MarkLine(const PracticeEdit* edit, LinePicture* image, const std::string& target);

} // namespace zobu
