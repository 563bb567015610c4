#pragma once
// The splash window: shown while the program loads, it hands over to the main
// window on its fourth one-second tick.
#include <QWidget>

#include <filesystem>

class QFrame;
class QLabel;
class QTimer;

namespace zobu {

class TStartForm : public QWidget {
    Q_OBJECT
public:
    // The main window, shown when the splash hands over.
    TStartForm(QWidget* mainWindow, const std::filesystem::path& installDir);
    void SetMainWindow(QWidget* mainWindow) { mainWindow_ = mainWindow; }

    QFrame* Panel1 = nullptr;
    QLabel* Image1 = nullptr;
    QTimer* Timer1 = nullptr;
    int Ticks = 0;

    void Timer1Timer();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* mainWindow_;
};

} // namespace zobu
