#pragma once
// The music list dialog: up to nine MIDI files, copied into Background, stored in ZOBU.CFG
// when the dialog is left through " 返　回".
#include "media/core/CfgFile.h"

#include <QDialog>

#include <filesystem>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace zobu {

class TMusicSetForm : public QDialog {
    Q_OBJECT
public:
    // Works on a copy of the record; the caller takes CfgData back when the dialog closes.
    // installDir holds Background and ZOBU.CFG; shippedDir (installDir when empty) the
    // default music and the pictures.
    TMusicSetForm(QWidget* owner, const std::filesystem::path& installDir, const TCfgData& cfg,
                  const std::filesystem::path& shippedDir = {});

    TCfgData CfgData;
    std::filesystem::path InstallDir;
    std::filesystem::path ShippedDir;

    QLabel* Image1 = nullptr;
    QListWidget* MusicListBox = nullptr;
    QPushButton* BitBtn1 = nullptr; // add
    QPushButton* BitBtn2 = nullptr; // delete
    QPushButton* BitBtn3 = nullptr; // save and close
    QPushButton* BitBtn4 = nullptr; // restore the defaults

    void FormShow();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();

protected:
    void showEvent(QShowEvent* event) override;
    // The dialog is left only through " 返　回": the close box and Esc do nothing.
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void ShowList(const std::vector<std::filesystem::path>& list);
    std::vector<std::filesystem::path> List() const;
    bool closing_ = false;
};

} // namespace zobu
