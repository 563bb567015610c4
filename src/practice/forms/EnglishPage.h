#pragma once
// The English fingering page TabSheet1: three lines of 60 bytes with an edit under
// each, and the keyboard picture showing the key of the next character inverted.
#include "platform/core/ReadOnlyFile.h"
#include "practice/core/KeyboardOverlay.h"
#include "practice/forms/LineFlow.h"
#include "practice/forms/PracticePage.h"

#include <QObject>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QFrame;
class QLabel;
class QPushButton;

namespace zobu {

class LinePicture;
class MadeText;
class PracticeEdit;
class PracticeHost;
class PracticeSession;
class ShadowLabel;

class EnglishPage : public QObject, public PracticePage {
    Q_OBJECT
public:
    // Builds the page's controls on sheet (the main window's TabSheet1); the page
    // types into session and asks host for the rest.
    EnglishPage(QWidget* sheet, PracticeSession& session, PracticeHost& host);

    // PracticePage
    void PageShow() override { TabSheet1Show(); }
    std::vector<LineCounts> MarkAllLines() override;
    void SetLessonCaption(const QString& caption) override;
    QString LessonCaption() const override;
    void ReleaseFiles() override;
    int EndTag() const override { return 7777; }

    void TabSheet1Show();
    void SetUpEnglishPage();
    void Edit1Change(PracticeEdit* edit);
    void Edit1Enter(PracticeEdit* edit);
    void BitBtn13Click();

    // F1 in a line edit: the decomposition diagram.
    std::function<void()> ShowDiagram;

    QFrame* Panel1 = nullptr;
    std::array<LinePicture*, 3> EnglishImages{}; // EnglishImage1..3
    std::array<PracticeEdit*, 3> Edits{};        // Edit1..3
    ShadowLabel* Label2 = nullptr;               // "剩余练习时间：" (Label2 over Label27)
    ShadowLabel* Label3 = nullptr;               // remaining time (Label3 over Label333)
    ShadowLabel* EnglishLabel = nullptr;         // lesson caption (EnglishLabel over EnglishLabel2)
    ShadowLabel* LxELabel = nullptr;             // total time (LxELabel over LxELabel2)
    QFrame* ImagePanel = nullptr;
    QLabel* Image2 = nullptr;                    // the keyboard picture
    QLabel* EnglishImage = nullptr;              // key overlay
    QLabel* ShiftImage = nullptr;                // Shift overlay
    QLabel* Image3 = nullptr;                    // strip along the left edge
    QPushButton* BitBtn13 = nullptr;
    QPushButton* BitBtn14 = nullptr;

private:
    void HighlightKey(const std::string& text);
    void ShowOverlays();
    void ShowNextKey(const PracticeEdit* edit);
    // The keyboard picture as the running lesson shows it (plain without one).
    void DressKeyboard(MadeText* made);

    PracticeSession& session_;
    PracticeHost& host_;
    std::unique_ptr<LineFlow> flow_;
    std::optional<ReadOnlyFile> kpf_;
    QImage plainKeyboard_;
    QImage keyboard_;
    KeyOverlay keyOverlay_;
    KeyOverlay shiftOverlay_;
};

} // namespace zobu
