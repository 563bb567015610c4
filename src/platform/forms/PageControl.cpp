#include "platform/forms/PageControl.h"

#include <QResizeEvent>

namespace zobu {

PageControl::PageControl(QWidget* parent) : QWidget(parent) {}

QWidget* PageControl::addPage(const QString& name)
{
    auto* page = new QWidget(this);
    page->setObjectName(name);
    page->setGeometry(rect());
    page->hide();
    pages_.push_back(page);
    return page;
}

void PageControl::setActivePage(QWidget* page)
{
    for (QWidget* p : pages_)
        p->setVisible(p == page);
    active_ = page;
}

void PageControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    for (QWidget* p : pages_)
        p->setGeometry(rect());
    // A size set while hidden arrives when the control is first shown, without an old
    // size; by then it is no change any more and must not hide the page just chosen.
    if (event->oldSize().isValid())
        emit resized();
}

} // namespace zobu
