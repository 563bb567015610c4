#pragma once
// "薄弱汉字" on the Chinese page: pages of the characters and words the learner typed
// wrong or with more keys than they need, each answered on the page and brought back
// on the spaced schedule kept in the record.
#include "practice/core/MadeText.h"
#include "progress/core/WeakChars.h"
#include "progress/forms/PracticeRecording.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <functional>

namespace zobu {

class WeakCharsLesson : public MadeText, public PageGrader {
public:
    // recording: the window's record of practices; textOf: the practice text of a
    // lesson file ("/ZOBU.OV5"), as the window finds it.
    WeakCharsLesson(std::function<PracticeRecording&()> recording,
                    std::function<std::filesystem::path(const std::string&)> textOf);

    // True when the record holds something to practise.
    bool HasItems();

    // MadeText: reads the items from the record and grades this practice's pages.
    void Begin() override;
    std::vector<std::string> NextPage(std::size_t lines, std::size_t lineBytes) override;
    // PageGrader
    void LineChanged(const PracticeSession& session, int tag) override;
    void GradePage(const PracticeSession& session, PageTally& tally) override;

    // The clock of the answers (UTC milliseconds); the current time unless a test sets it.
    std::function<std::int64_t()> Now;

private:
    WeakCharDrill Read();

    std::function<PracticeRecording&()> recording_;
    std::function<std::filesystem::path(const std::string&)> textOf_;
    WeakCharDrill drill_;
};

} // namespace zobu
