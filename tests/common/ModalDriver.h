#pragma once
// Drives a modal dialog in a form test: once a dialog of type T is the active modal widget,
// the action runs on it (from the dialog's own event loop). The result turns true when the
// action ran; a dialog that never appears within the timeout leaves it false.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace zobu::test {

template <class T>
std::shared_ptr<bool> WhenModal(std::function<void(T*)> action, int timeoutMs = 5000)
{
    auto ran = std::make_shared<bool>(false);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [=] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog && clock->elapsed() < timeoutMs)
            return;
        timer->stop();
        timer->deleteLater();
        if (dialog) {
            *ran = true;
            action(dialog);
        }
    });
    timer->start();
    return ran;
}

} // namespace zobu::test
