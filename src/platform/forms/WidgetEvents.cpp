/*
 * Gives a widget click, enter and leave callbacks through one event filter object, a child of the
 * widget that is created on first use and found again by name. OnClick and OnHover fill different
 * slots of that object, so they combine in either order, and a later call replaces the handlers
 * set before.
 */
#include "platform/forms/WidgetEvents.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace zobu {
namespace {

class EventHandlers : public QObject {
public:
    explicit EventHandlers(QWidget* widget) : QObject(widget)
    {
        setObjectName(kName);
        widget->installEventFilter(this);
    }
    // HandlersOf casts the direct child bearing this name, so no other child of the widget may use
    // it.
    static constexpr const char* kName = "zobuEventHandlers";

    std::function<void()> click, enter, leave;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            pressed_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
            // With a click handler set, the press of any button is consumed here and does not
            // reach the widget itself.
            return click != nullptr;
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const bool inside = widget->rect().contains(mouse->position().toPoint());
            // The first release uses up the press, inside or outside the widget, so one press
            // gives at most one click.
            if (click && std::exchange(pressed_, false) && mouse->button() == Qt::LeftButton && inside) {
                click();
                return true;
            }
            return false;
        }
        case QEvent::Enter:
            if (enter)
                enter();
            return false;
        case QEvent::Leave:
            if (leave)
                leave();
            return false;
        default:
            return false;
        }
    }

private:
    bool pressed_ = false;
};

EventHandlers* HandlersOf(QWidget* widget)
{
    // The class has no meta-object of its own, so it is found by its name.
    if (auto* h = widget->findChild<QObject*>(EventHandlers::kName, Qt::FindDirectChildrenOnly))
        return static_cast<EventHandlers*>(h);
    return new EventHandlers(widget);
}

} // namespace

void OnClick(QWidget* widget, std::function<void()> handler) { HandlersOf(widget)->click = std::move(handler); }

void OnHover(QWidget* widget, std::function<void()> enter, std::function<void()> leave)
{
    EventHandlers* h = HandlersOf(widget);
    h->enter = std::move(enter);
    h->leave = std::move(leave);
}

} // namespace zobu
