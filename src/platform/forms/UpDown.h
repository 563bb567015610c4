#pragma once
// An up-down control bound to an edit: two arrows that step a whole-number position within
// a range (no wrap) and write it into the edit. A number typed into the edit becomes the
// position when it is read (Sync); a text outside the range, or no number, leaves the last
// valid position, which Sync writes back.
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace zobu {

class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(QWidget* parent, const QString& name, QLineEdit* buddy, int minimum, int maximum);

    // Clamps into the range and writes the position into the edit.
    void setPosition(int position);
    // Takes a valid number from the edit, then rewrites the edit with the position.
    int Sync();
    int position() const { return position_; }
    QLineEdit* buddy() const { return buddy_; }

private:
    void Step(int delta);
    QLineEdit* buddy_;
    QToolButton* up_;
    QToolButton* down_;
    int minimum_, maximum_;
    int position_;
};

} // namespace zobu
