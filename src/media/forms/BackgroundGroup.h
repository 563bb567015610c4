#pragma once
// The group "   背　景   " of the settings panel: choose a picture, make it the background,
// or go back to the default picture. The new picture shows at once.
#include <QObject>
#include <QRect>

class QLineEdit;
class QPushButton;
class QWidget;

namespace zobu {

class TMainWForm;

class BackgroundGroup : public QObject {
    Q_OBJECT
public:
    BackgroundGroup(TMainWForm& main, QWidget& page, QRect geometry);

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
    TMainWForm& main_;
};

} // namespace zobu
