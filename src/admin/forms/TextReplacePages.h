#pragma once
// The pages "更换中文文本" and "更换英文文本" of the settings panel: choosing a file for each of
// the four replaceable texts, replacing the text from it, restoring the shipped text, and
// the report panel GGPanel with the progress of a running conversion. The conversion runs
// on a worker thread; its progress and the interrupt question come to this thread as
// queued calls.
#include "admin/core/ConvertText.h"
#include "admin/core/TextEncoding.h"

#include <QObject>

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace zobu {

struct SettingsHost;
struct StatePlaces;
struct TReplaceableText;
struct TSysSetting;

class TextReplacePages : public QObject {
    Q_OBJECT
public:
    TextReplacePages(const SettingsHost& host, QTabWidget& pages, QFrame& panel);

    // The controls of one text, in the order of ReplaceableTexts.
    struct TextControls {
        QLineEdit* Edit;           // LxCEdit, TestEdit, LxEzEdit, LxEgEdit
        QPushButton* Choose;       // "选择文件"
        QPushButton* Replace;      // "更改确认"
        QPushButton* Restore;      // "恢复为默认文本"
    };
    std::array<TextControls, 4> Controls{};
    QWidget* TabSheet8 = nullptr;
    QWidget* TabSheet9 = nullptr;
    QPushButton* BitBtn36 = nullptr; // "更改管理员口令"

    QFrame* GGPanel = nullptr;
    QFrame* Panel15 = nullptr;
    QToolButton* SpeedButton8 = nullptr;
    QLabel* UnicodeLabel1 = nullptr;
    QLabel* WyCharLabel = nullptr;
    QProgressBar* P = nullptr;
    QPushButton* BitBtn48 = nullptr;

    // Cleared by the interrupt buttons; the running conversion asks whether to stop.
    std::atomic<bool> KeepConverting{false};

    // The settings panel's handlers for the password button and for locking the panel.
    std::function<void()> ChangePassword;
    std::function<void(bool enabled)> LockSetupPanel;

    void ChooseClick(std::size_t text);
    void ReplaceClick(std::size_t text);
    void RestoreClick(std::size_t text);
    void BitBtn48Click();

    void ClearFileEdits();
    // Shows the report panel over the pages, or hides it.
    void ShowReport(bool visible);

private:
    void BuildText(std::size_t index, QWidget* page, const char* groupName, const char* title, QRect geometry,
                   const char* const names[4]);
    void BuildTestNotes(QWidget* group);
    void BuildReport(QFrame& panel);
    // Converts source into text's file in folder.
    TConvertResult Convert(const std::filesystem::path& folder, const TReplaceableText& text,
                           const std::filesystem::path& source);
    // The folder a replaced text goes to; nothing (after a message) when the machine-wide
    // layer holds it and this process may not change it.
    std::optional<std::filesystem::path> TextFolder(const TReplaceableText& text);
    // Report steps, on this thread.
    void ShowStart(TEncoding encoding, std::uint64_t size, std::uint64_t position);
    void ShowDropped(std::uint64_t dropped);
    void ShowPosition(std::uint64_t position);

    QWidget& window_;
    const std::filesystem::path& installDir_;
    const StatePlaces& places_;
    const TSysSetting& settings_;
    int barShift_ = 0; // the bar counts bytes >> barShift_ so that a large file fits an int
};

} // namespace zobu
