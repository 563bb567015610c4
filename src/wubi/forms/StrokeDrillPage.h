#pragma once
// The basic-stroke drill, page BhTabSheet: the codes of the five basic strokes.
#include "wubi/forms/CodeDrillPage.h"

namespace zobu {

class StrokeDrillPage : public CodeDrillPage {
    Q_OBJECT
public:
    StrokeDrillPage(QWidget* sheet, PracticeSession& session, DrillHost& host, const RootKeyboardPicture& keyboard);

    void PageShow() override { BhTabSheetShow(); }

    void BhTabSheetShow();
    void ResetStrokeRow();
    void BitBtn28Click();

protected:
    std::string_view ItemCode(int i) const override;
    QString ItemCaption(int i) const override;
    void RowDone() override { ResetStrokeRow(); }
};

} // namespace zobu
