#pragma once
// Click and hover handlers for widgets that have no such signals (labels, pictures,
// label pairs). A click is a left-button release over the widget after a press on it.
#include <functional>

class QWidget;

namespace zobu {

void OnClick(QWidget* widget, std::function<void()> handler);
void OnHover(QWidget* widget, std::function<void()> enter, std::function<void()> leave);

} // namespace zobu
