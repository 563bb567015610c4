#pragma once
// The root-training lessons of the main window: their pages and the lesson button
// handler shared by "综合练习", "字根口决", "五种基本笔画", "键名字根" and "薄弱字根".
#include <QObject>

class QWidget;

namespace zobu {

class KeyNameDrillPage;
class MnemonicDrillPage;
class RootDrillPage;
class StrokeDrillPage;
class TMainWForm;

class RootLessons : public QObject {
    Q_OBJECT
public:
    // Builds the four pages, registers them with the main window and connects the
    // lesson buttons of the root group.
    explicit RootLessons(TMainWForm& main);

    // A root lesson button (Tag 41..44). The comprehensive drill does not start on a
    // damaged root font: the message shows and the window stays as it was.
    void BitBtn20Click(QWidget* sender);

    RootDrillPage* RootPage = nullptr;
    MnemonicDrillPage* MnemonicPage = nullptr;
    StrokeDrillPage* StrokePage = nullptr;
    KeyNameDrillPage* KeyNamePage = nullptr;
    // "薄弱字根": the comprehensive drill on the roots the learner gets wrong.
    QWidget* WeakRootBtn = nullptr;

private:
    bool RootFontReady();

    TMainWForm& main_;
};

} // namespace zobu
