/*
 * Wraps Qt's event delivery so that an exception thrown by a handler ends in an error box and the
 * event is reported as not handled.
 */
#include "platform/forms/ZobuApplication.h"

#include "platform/forms/MessageBoxes.h"

#include <exception>

namespace zobu {

ZobuApplication::ZobuApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ZobuApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowExceptionBox(std::current_exception());
        return false;
    }
}

void ShowExceptionBox(const std::exception_ptr& e)
{
    QString text;
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        text = QString::fromUtf8(ex.what());
    } catch (...) {
        text = QStringLiteral("未知错误");
    }
    // A second failure while the box is up is not shown again.
    static bool showing = false;
    if (showing)
        return;
    showing = true;
    // A failure of the box itself is swallowed: it must not escape from notify's catch block, and
    // the flag has to be reset.
    try {
        ShowMessage(nullptr, MsgKind::Error, text);
    } catch (...) {
    }
    showing = false;
}

} // namespace zobu
