#include "platform/forms/PageControl.h"

#include <QResizeEvent>

namespace zobu {

PageControl::PageControl(QWidget* parent) : QWidget(parent) {}

QWidget* PageControl::addPage(const QString& name)
{
    auto* page = new QWidget(this);
    page->setObjectName(name);
    page->setGeometry(rect());
    // Opaque: on a small screen the page lies over the mode column.
    page->setAutoFillBackground(true);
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
    // Only a real change of size counts; Qt also sends a resize when a hidden
    // control is first shown.
    if (event->oldSize().isValid() && event->oldSize() != event->size())
        emit resized();
}

} // namespace zobu
