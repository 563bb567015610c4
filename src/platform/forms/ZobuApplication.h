#pragma once
// The application object. An exception that escapes an event handler is shown
// once in an error box and the event loop goes on.
#include <QApplication>

namespace zobu {

class ZobuApplication : public QApplication {
public:
    ZobuApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Shows the text of the exception being handled in an error box.
void ShowExceptionBox(const std::exception_ptr& e);

} // namespace zobu
