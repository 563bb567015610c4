#include "platform/forms/BusyWork.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QThread>
#include <QVBoxLayout>

#include <exception>
#include <memory>

namespace zobu {
namespace {

// A note with a moving bar that neither Esc nor the window box closes.
class BusyDialog : public QDialog {
public:
    BusyDialog(QWidget* parent, const QString& text) : QDialog(parent)
    {
        setObjectName("BusyDialog");
        setWindowTitle(QString::fromUtf8("请稍候"));
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        setWindowModality(Qt::ApplicationModal);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(text, this));
        auto* bar = new QProgressBar(this);
        bar->setRange(0, 0);
        bar->setTextVisible(false);
        layout->addWidget(bar);
        setFixedWidth(320);
    }
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

} // namespace

void RunWhileBusy(QWidget* parent, const QString& text, const std::function<void()>& work)
{
    std::exception_ptr failure;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    // The note takes the activation; the window that had it gets it back afterwards,
    // also where no window manager hands it back.
    QPointer<QWidget> active = QApplication::activeWindow();
    BusyDialog note(parent, text);
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    note.show();
    thread->start();
    loop.exec();
    thread->wait();
    note.hide();
    if (active) {
        active->activateWindow();
        // The window system answers the activation a moment later; the caller goes on
        // with its window active, as before the note.
        QElapsedTimer waited;
        waited.start();
        while (active && !active->isActiveWindow() && waited.elapsed() < 500)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace zobu
