#pragma once
// The decomposition window "汉字拆分图示": the character at the caret of the Chinese page
// with its short and full code as rows of root glyphs, and up to four words starting
// there with the roots their codes take.
#include "wubi/core/ChaiFenDiagram.h"

#include <QDialog>

#include <array>
#include <filesystem>
#include <string>

class QGroupBox;
class QLabel;
class QPushButton;

namespace zobu {

class DevicePicture;
class ShadowLabel;

class TChaiFenForm : public QDialog {
    Q_OBJECT
public:
    explicit TChaiFenForm(QWidget* owner);

    // Set by the opener before the window shows: the five hint records (code page 936
    // bytes, each empty or one code record) and the installation folder.
    std::array<std::string, kDiagramRecords> Records;
    std::filesystem::path InstallFolder;

    // Builds the whole diagram; runs when the window shows.
    void FormShow();
    void BitBtn1Click();

    QGroupBox* GroupBox1 = nullptr;
    ShadowLabel* OneLabel1 = nullptr;       // OneLabel1 over OneLabel11
    ShadowLabel* Label2 = nullptr;          // "简码：", Label2 over Label9
    QLabel* JmLabel1 = nullptr;
    DevicePicture* JmImage = nullptr;
    ShadowLabel* Label3 = nullptr;          // "全码：", Label3 over Label10
    QLabel* QmLabel1 = nullptr;
    DevicePicture* QmImage = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    std::array<QLabel*, 4> ZzLabels{};      // ZzLabel1..4
    std::array<QLabel*, 4> BmLabels{};      // BmLabel1..4
    std::array<DevicePicture*, 4> ZzImages{};  // ZzImage1..4
    QGroupBox* GroupBox3 = nullptr;
    QPushButton* BitBtn1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void DrawCharacter(const ReadOnlyFile& roots, const ReadOnlyFile& font, const DiagramEntry& entry);
    bool shown_ = false;
};

// Opens the window for records over owner with its top-left corner at the screen point
// at, modally, and frees it when it closes.
void ShowChaiFenForm(QWidget* owner, QPoint at, const std::array<std::string, kDiagramRecords>& records,
                     const std::filesystem::path& installDir);

} // namespace zobu
