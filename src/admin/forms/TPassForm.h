#pragma once
// The administrator prompt: one password edit, "验证权限" and "放弃返回".
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace zobu {

class TPassForm : public QDialog {
    Q_OBJECT
public:
    explicit TPassForm(QWidget* owner);
    ~TPassForm() override;

    bool Confirmed = false;
    QString TypedPassword; // what was typed; the caller wipes it after the check

    QLineEdit* Edit = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

    void BitBtn1Click();
    void BitBtn2Click();
};

} // namespace zobu
