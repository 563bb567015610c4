#pragma once
// Changing the administrator password: the old one, the new one twice.
#include <QDialog>

#include <string>

class QLineEdit;
class QPushButton;

namespace zobu {

class TChangPassForm : public QDialog {
    Q_OBJECT
public:
    explicit TChangPassForm(QWidget* owner);
    ~TChangPassForm() override;

    bool Confirmed = false;
    // The current hash text before showing; the new one after a confirmed change.
    std::string PasswordHash;

    QLineEdit* OldEdit = nullptr;
    QLineEdit* NewEdit1 = nullptr;
    QLineEdit* NewEdit2 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

    void BitBtn1Click();
    void BitBtn2Click();

private:
    void WipeEdits();
};

} // namespace zobu
