/*
 * Builds the two lessons that draw on the practice record and hooks them into the main window. The
 * constructor makes the lesson objects, registers them by kind as made texts and appends a hidden
 * button for each to the window's lists. A click ends in the window's BitBtn1Click, which reads
 * the kind from the button's Tag and starts the lesson with the registered text.
 */
#include "app/forms/AdaptiveLessons.h"

#include "app/forms/TMainWForm.h"
#include "platform/forms/MessageBoxes.h"
#include "practice/core/LessonKind.h"
#include "progress/forms/PracticeRecording.h"
#include "progress/forms/SmartEnglishLesson.h"
#include "progress/forms/WeakCharsLesson.h"

#include <QPushButton>

namespace zobu {
namespace {

constexpr int kEnglishMode = 1;
constexpr int kChineseMode = 3;

// A lesson button at the end of a mode's list, in the look of the one before it.
QPushButton* AddLessonButton(std::vector<QWidget*>& list, const char* name, TLessonKind kind)
{
    // The list must already hold a button: back() needs a non-empty vector, and the new button
    // takes its parent, font and geometry from that one.
    const QWidget* model = list.back();
    const std::string_view caption = LessonOf(kind).buttonCaption;
    auto* b = new QPushButton(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())),
                              model->parentWidget());
    b->setObjectName(name);
    b->setFont(model->font());
    b->setGeometry(model->geometry());
    b->setProperty("Tag", static_cast<int>(kind));
    b->hide();
    list.push_back(b);
    return b;
}

} // namespace

AdaptiveLessons::AdaptiveLessons(TMainWForm& main) : QObject(&main), main_(main)
{
    // The window's record as it is when asked: a test may give the window its own.
    const auto recording = [&main]() -> PracticeRecording& { return *main.Recording; };
    const auto textOf = [&main](const std::string& file) { return main.LessonText(file); };
    Smart = std::make_unique<SmartEnglishLesson>(recording, textOf);
    WeakChars = std::make_unique<WeakCharsLesson>(recording, textOf);
    // The window keeps plain pointers while Smart and WeakChars own the objects, so both lessons
    // must outlive the window's use of them.
    main.SetMadeText(static_cast<int>(TLessonKind::SmartEnglish), Smart.get());
    main.SetMadeText(static_cast<int>(TLessonKind::WeakChars), WeakChars.get());

    SmartBtn = AddLessonButton(main.LessonButtons[kEnglishMode], "SmartBtn", TLessonKind::SmartEnglish);
    connect(SmartBtn, &QPushButton::clicked, this, [this] { main_.BitBtn1Click(SmartBtn); });
    WeakCharBtn = AddLessonButton(main.LessonButtons[kChineseMode], "WeakCharBtn", TLessonKind::WeakChars);
    connect(WeakCharBtn, &QPushButton::clicked, this, &AdaptiveLessons::WeakCharBtnClick);
}

AdaptiveLessons::~AdaptiveLessons() = default;

void AdaptiveLessons::WeakCharBtnClick()
{
    // Asked again at each click, since practice between two clicks can change the answer.
    if (WeakChars->HasItems()) {
        main_.BitBtn1Click(WeakCharBtn);
        return;
    }
    ShowMessage(&main_, MsgKind::Information,
                QStringLiteral("学习记录里还没有打错或打得慢的汉字，先练习“高频字”吧。\n"
                               "以后练习中打错的字和词，会在“薄弱汉字”里反复出现，直到打对打熟。"));
    for (QWidget* b : main_.LessonButtons[kChineseMode])
        if (b->property("Tag").toInt() == static_cast<int>(TLessonKind::FrequentChars))
            main_.BitBtn1Click(b);
}

} // namespace zobu
