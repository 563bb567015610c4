#pragma once
// Long work (outside tools, waits for a framework) off the user-interface thread: the
// window keeps drawing and moving while a busy note stands over it, and takes no input
// until the work is done.
#include <QString>

#include <functional>

class QWidget;

namespace zobu {

// Runs work on a thread of its own and shows the modal note "BusyDialog" with text
// until it ends. Returns then; an exception that left work is thrown again here. work
// must not touch widgets.
void RunWhileBusy(QWidget* parent, const QString& text, const std::function<void()>& work);

} // namespace zobu
