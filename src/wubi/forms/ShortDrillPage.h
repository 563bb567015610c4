#pragma once
// The frame of the mnemonic, stroke and key-name drills: the shared controls plus the
// hint area (a big key letter, a zone or stroke caption and a bevel around them).
#include "wubi/forms/RootDrillFrame.h"

namespace zobu {

struct ShortDrillNames {
    DrillFrameNames frame;
    const char* bigLetter[2];
    const char* caption[2];
    const char* bevel;
};

class ShortDrillPage : public RootDrillFrame {
    Q_OBJECT
public:
    // keyboard: the root keyboard of the comprehensive drill (Image5's picture).
    ShortDrillPage(DrillHost& host, PracticeSession& session, QWidget* page, const ShortDrillNames& names,
                   const RootKeyboardPicture& keyboard);

    // "结束练习", shared by the three pages.
    void BitBtn25Click();

    ShadowLabel* BigLetter = nullptr;
    ShadowLabel* HintCaption = nullptr;
    QFrame* HintBevel = nullptr;

protected:
    // The common steps of the page's show handler; false when the practice ended
    // meanwhile. Throws when a file cannot be opened.
    bool OpenShortDrill();
    // With AutoHelp on: the key letter and caption of the current item and the frame
    // around its key. Unless forced, only when the letter differs from the one shown.
    void UpdateHint(char letter, const QString& caption, bool force);

private:
    const RootKeyboardPicture& keyboard_;
};

// The text of a UTF-8 table entry.
inline QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

} // namespace zobu
