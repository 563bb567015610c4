#pragma once
// The Chinese page TabSheet3: six lines of 60 bytes typed through the input method,
// and the hint panel with the Wubi codes of the text after the caret.
#include "platform/core/ReadOnlyFile.h"
#include "practice/forms/LineFlow.h"
#include "practice/forms/PracticePage.h"

#include <QObject>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QFrame;
class QLabel;
class QPushButton;

namespace zobu {

class LinePicture;
class PracticeEdit;
class PracticeHost;
class PracticeSession;
class ShadowLabel;

class ChinesePage : public QObject, public PracticePage {
    Q_OBJECT
public:
    // Builds the page's controls on sheet (the main window's TabSheet3); the page
    // types into session and asks host for the rest.
    ChinesePage(QWidget* sheet, PracticeSession& session, PracticeHost& host);

    // PracticePage
    void PageShow() override { TabSheet3Show(); }
    std::vector<LineCounts> MarkAllLines() override;
    void SetLessonCaption(const QString& caption) override;
    QString LessonCaption() const override;
    void ReleaseFiles() override;
    int EndTag() const override { return 8888; }

    void TabSheet3Show();
    void SetUpChinesePage();
    void Edit4Change(PracticeEdit* edit);
    void Edit4Enter(PracticeEdit* edit);
    void BitBtn17Click();
    std::string HintText(const PracticeEdit* edit) const;
    void ShowCodeHints(const PracticeEdit* edit);
    // The text of hint slot 1..5.
    QString HintSlot(int slot) const;

    // F1 and the link: the decomposition diagram.
    std::function<void()> BmLabel7Click;
    // Hover look of the link.
    void BmLabel7MouseEnter();
    void BmLabel7MouseLeave();

    std::array<PracticeEdit*, 6> Edits{};         // Edit4..9
    std::array<LinePicture*, 6> ChinaImages{};    // ChinaImage1..6
    ShadowLabel* Label7 = nullptr;                // "剩余练习时间：" (Label25 over Label7)
    ShadowLabel* Label8 = nullptr;                // remaining time (Label888 over Label8)
    ShadowLabel* ChLabel = nullptr;               // lesson caption (ChLabel2 over ChLabel)
    ShadowLabel* LxCLabel = nullptr;              // total time (LxCLabel2 over LxCLabel)
    QLabel* Image7 = nullptr;
    QFrame* Bevel2 = nullptr;
    QFrame* Bevel3 = nullptr;
    QPushButton* BitBtn17 = nullptr;
    QPushButton* BitBtn18 = nullptr;
    QFrame* HelpPanel = nullptr;
    std::array<ShadowLabel*, 5> BmLabels{};       // slot k: BmLabelkk over BmLabelk
    ShadowLabel* BmLabel7 = nullptr;              // the link: BmLabel7 over BmLabel6

private:
    PracticeEdit* EditOfTag(int tag) const { return Edits[static_cast<std::size_t>(tag - 4)]; }

    PracticeSession& session_;
    PracticeHost& host_;
    std::unique_ptr<LineFlow> flow_;
    std::optional<ReadOnlyFile> codeTable_;
};

} // namespace zobu
