/*
 * Keeps a bounded number and its edit in step. Both arrows call Step, which first takes in typed
 * text through Sync and then moves by one; setPosition does the clamping and the writing back for
 * all of them.
 */
#include "platform/forms/UpDown.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zobu {

UpDown::UpDown(QWidget* parent, const QString& name, QLineEdit* buddy, int minimum, int maximum)
    : QWidget(parent), buddy_(buddy), minimum_(minimum), maximum_(maximum), position_(minimum)
{
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    down_ = new QToolButton(this);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up_, down_}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(b);
    }
    connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
    // The place is taken from the buddy once, so the edit needs its final geometry beforehand, in
    // the same parent as this widget.
    setGeometry(buddy->x() + buddy->width(), buddy->y(), 17, buddy->height());
    setPosition(minimum);
}

void UpDown::setPosition(int position)
{
    position_ = std::clamp(position, minimum_, maximum_);
    buddy_->setText(QString::number(position_));
}

int UpDown::Sync()
{
    bool ok = false;
    const int typed = buddy_->text().trimmed().toInt(&ok);
    if (ok && typed >= minimum_ && typed <= maximum_)
        position_ = typed;
    setPosition(position_);
    return position_;
}

// In a range of 0..10 at position 3, typed 7 and up gives 8; typed 99 is refused and gives 4.
void UpDown::Step(int delta)
{
    Sync();
    setPosition(position_ + delta);
}

} // namespace zobu
