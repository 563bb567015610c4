#pragma once
// "智能练习": English pages of real words made only of the keys open so far, with the
// weakest open key in a good share of them. Before each page the open keys are worked
// out from the record (one more once every open key meets its targets) and kept in
// it, so the lesson goes on where it stopped after a restart. The keyboard picture
// shows each open key's confidence in the key map's colours and the keys not yet open
// greyed.
#include "practice/core/MadeText.h"
#include "progress/core/ProgressRecord.h"
#include "progress/core/SmartText.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zobu {

class PracticeRecording;

class SmartEnglishLesson : public MadeText {
public:
    // The name under which the record keeps the number of open keys.
    static constexpr const char* kOpenKeysState = "open-keys";

    // recording: the window's record of practices; textOf: the practice text of a
    // lesson file ("/ZOBU.OV1"), as the window finds it.
    SmartEnglishLesson(std::function<PracticeRecording&()> recording,
                       std::function<std::filesystem::path(const std::string&)> textOf);

    // Reads the words of the English practice texts.
    void Begin() override;
    std::vector<std::string> NextPage(std::size_t lines, std::size_t lineBytes) override;
    void DressKeyboard(QImage& picture, const std::function<QRect(char)>& keyArea) override;

    // The keys open and the focus of the page laid out last.
    int OpenCount() const { return open_; }
    char Focus() const { return focus_; }

private:
    std::function<PracticeRecording&()> recording_;
    std::function<std::filesystem::path(const std::string&)> textOf_;
    std::optional<EnglishWords> words_;
    std::vector<KeyFigure> figures_;
    int open_ = 0;
    char focus_ = 0;
};

} // namespace zobu
