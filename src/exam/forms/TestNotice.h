#pragma once
// The test notice Panel4 of the main window: the rules, the set test time and the
// choice of input method, and the run of the test window with its report.
#include "exam/core/TestRules.h"

#include <QDateTime>
#include <QObject>
#include <QPixmap>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

namespace zobu {

class PracticeKeys;
class ShadowLabel;
struct TCfgData;
struct TLxStat;
struct TSysSetting;

// What the test takes from the main window.
struct TestHost {
    QWidget& window;     // parent of the test window and the report
    QFrame& panel;       // Panel4, where the notice is built
    QWidget& modeColumn; // MPanel, disabled while the notice or the test is up
    const std::filesystem::path& installDir;
    const TSysSetting& settings;
    const TCfgData& cfgData;
    std::function<void()> hideLessonPanel;
    std::function<void(bool)> setBusy;
    std::function<std::filesystem::path()> testText = {}; // the test text; installDir/Test.Dat when unset
};

// The input methods offered: those of the desktop, or the keyboard layout alone.
using ImeLister = std::function<std::vector<ImeChoice>()>;
std::vector<ImeChoice> InstalledImes();

class TestNotice : public QObject {
    Q_OBJECT
public:
    explicit TestNotice(TestHost host, ImeLister lister = InstalledImes);

    ShadowLabel* Label38 = nullptr;  // title, Label39 under it
    ShadowLabel* Label100 = nullptr; // the set time, Label101 under it
    QComboBox* TestImeBox = nullptr;
    QPushButton* StartTestBtn = nullptr;
    QPushButton* BitBtn19 = nullptr;
    QToolButton* SpeedButton6 = nullptr;

    // "学习记录" on the test's report: the record window over the report.
    std::function<void(QWidget* parent)> OpenRecordWindow;
    // After a test: the report's figures, the time used, when it started and its keys.
    std::function<void(const TLxStat&, std::uint32_t, const QDateTime&, const PracticeKeys&)> TestEnded;

    void SpeedButton5Click();
    void BitBtn19Click();
    void StartTestBtnClick();

private:
    void BuildTexts();
    void RunTest();

    TestHost host_;
    ImeLister lister_;
};

} // namespace zobu
