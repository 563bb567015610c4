#pragma once
// The group "   背　景   " of the settings panel: choose a picture, make it the background,
// or go back to the default picture. The new picture shows at once.
#include <QObject>
#include <QRect>

#include <filesystem>
#include <functional>

class QLineEdit;
class QPushButton;
class QWidget;

namespace zobu {

struct TCfgData;

// What the group takes from the main window.
struct BackgroundHost {
    QWidget& window; // parent of the file dialog and the messages
    const std::filesystem::path& installDir; // the shipped data
    const std::filesystem::path& stateDir;   // where Background and ZOBU.CFG live
    TCfgData& cfgData;
    std::function<void()> loadBackground; // shows the new background at once
};

class BackgroundGroup : public QObject {
    Q_OBJECT
public:
    BackgroundGroup(BackgroundHost host, QWidget& page, QRect geometry);

    QWidget* GroupBox9 = nullptr;
    QLineEdit* BGPEdit = nullptr;
    QPushButton* BitBtn45 = nullptr; // choose
    QPushButton* BitBtn46 = nullptr; // confirm
    QPushButton* BitBtn47 = nullptr; // the default picture

    void BitBtn45Click();
    void BitBtn46Click();
    void BitBtn47Click();
    void ClearFileEdit();

private:
    BackgroundHost host_;
};

} // namespace zobu
