#pragma once
// The comprehensive root drill, page TabSheet2: twenty roots at a time from the root
// font, the learner presses the key of each in turn.
#include "wubi/core/RootDrill.h"
#include "wubi/forms/RootDrillFrame.h"

#include <optional>

namespace zobu {

class DevicePicture;

class RootDrillPage : public RootDrillFrame {
    Q_OBJECT
public:
    RootDrillPage(QWidget* sheet, PracticeSession& session, DrillHost& host);

    void PageShow() override { TabSheet2Show(); }
    void ReleaseFiles() override;

    void TabSheet2Show();
    void BitBtn15Click();
    void ZgEditKeyPress(QChar key);
    void ShowRootHint();
    // The weak-root drill: the same page, its pages drawn from the learner's record.
    void SetWeakRoots(bool on) { weakRoots_ = on; }
    bool WeakRoots() const { return weakRoots_; }

    const RootDrill& Drill() const { return drill_; }
    const RootPage& Page() const { return page_; }
    int Position() const { return position_; }
    // The root keyboard, the picture of Image5, read when a drill first shows it.
    const RootKeyboardPicture& Image5Picture() const { return rootKeyboard_; }

    QFrame* Panel3 = nullptr;
    DevicePicture* ZgImage = nullptr;
    ShadowLabel* ZgMessageLabel = nullptr;  // ZgMessageLabel (olive) over ZgMessageLabel2 (white)

private:
    void DrawWeakRootPage();

    RootKeyboardPicture rootKeyboard_;
    std::optional<ReadOnlyFile> font_;
    RootDrill drill_;
    RootPage page_;
    int position_ = 0;
    bool weakRoots_ = false;
};

} // namespace zobu
