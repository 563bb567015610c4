#pragma once
// What a practice page needs from the window it lives in: the settings, the event
// pump, the key sound, the countdown's clock and the end of the practice. The pages
// work on a PracticeSession and this, never on the window itself.
#include <filesystem>
#include <string>

class QWidget;

namespace zobu {

class MadeText;
class ShadowLabel;
struct TSysSetting;

class PracticeHost {
public:
    virtual ~PracticeHost() = default;

    virtual const TSysSetting& Settings() const = 0;
    virtual const std::filesystem::path& Install() const = 0;
    // The practice text of a lesson file (which starts with a separator): the login's
    // own replaced copy where it has one, else the shipped text.
    virtual std::filesystem::path LessonText(const std::string& lessonFile) const
    {
        return Install().string() + lessonFile;
    }
    // The parent of the page's messages.
    virtual QWidget* MessageParent() = 0;
    // Lets pending events run. False when the practice that was on has ended (or
    // another began) meanwhile: the caller then stops laying out its page.
    virtual bool PumpEvents() = 0;
    // The key sound of a practice keystroke, when the setting and the toggle are on.
    virtual void PracticeKeySound() = 0;
    // A page is up: the lesson column takes no clicks until the practice ends.
    virtual void LockLessonColumn() = 0;
    // Starts the session's countdown from the practice length and shows the time
    // left on labels every second.
    virtual void StartCountdown(ShadowLabel* labels) = 0;
    // The end button (or the end of the time) of the page with this end Tag.
    virtual void EndPractice(int endTag) = 0;
    // The text of the running lesson when it makes its own; nullptr when it reads
    // its practice file.
    virtual MadeText* LessonMadeText() { return nullptr; }
};

} // namespace zobu
