#pragma once
// The lessons made from the learner's record: "智能练习" at the end of the English
// lesson list and "薄弱汉字" at the end of the Chinese one. Both run on the pages of
// their group with the text their lesson makes.
#include <QObject>

#include <memory>

class QPushButton;
class QWidget;

namespace zobu {

class SmartEnglishLesson;
class TMainWForm;
class WeakCharsLesson;

class AdaptiveLessons : public QObject {
    Q_OBJECT
public:
    // Adds the two lesson buttons and registers the lessons' texts with the window.
    explicit AdaptiveLessons(TMainWForm& main);
    ~AdaptiveLessons() override;

    // "薄弱汉字": with nothing recorded to practise, a note says so and "高频字" starts.
    void WeakCharBtnClick();

    QPushButton* SmartBtn = nullptr;
    QPushButton* WeakCharBtn = nullptr;
    std::unique_ptr<SmartEnglishLesson> Smart;
    std::unique_ptr<WeakCharsLesson> WeakChars;

private:
    TMainWForm& main_;
};

} // namespace zobu
