#include "admin/core/SysSetting.h"
#include "admin/core/Uninstall.h"
#include "admin/forms/TPassForm.h"
#include "app/forms/TMainWForm.h"
#include "common/FileBytes.h"
#include "common/InstallFixture.h"
#include "common/ModalDriver.h"
#include "common/TempDir.h"
#include "platform/forms/MessageBoxes.h"
#include "platform/forms/ScreenInfo.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <filesystem>

using namespace zobu;
using namespace zobu::test;
namespace fs = std::filesystem;

namespace {

// "开始卸载": the password, then the question. No deletes nothing; Yes deletes the
// installation's files only, keeps the settings' password and a foreign file, and
// closes the window with the self-delete script to run.
TEST(UninstallFromTheWindow, AnsweredNoKeepsEverythingYesDeletesOnlyItsFiles)
{
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        TempDir install;
        LayOutInstallation(install.path());
        WriteBytes(install / "Notes.txt", "foreign");
        OverrideScreenSize(QSize(1024, 768));
        std::vector<QString> asked;
        SetMessageHook([&](MsgKind, const QString& text, const QString&, MsgButtons) {
            asked.push_back(text);
            return yes;
        });
        TMainWForm w(install.path());
        bool scriptRequested = false;
        w.WriteSelfDeleteScript = [&] { scriptRequested = true; };
        w.show();
        WhenModal<TPassForm>([](TPassForm* form) {
            QTest::keyClicks(form->Edit, "60291847");
            QTest::keyClick(form->Edit, Qt::Key_Return);
        });
        w.DeleteBtnClick();
        SetMessageHook(nullptr);
        OverrideScreenSize(std::nullopt);

        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.back(), QString::fromUtf8("请注意该操作将完全删除ZOBU2005,确认吗？"));
        EXPECT_EQ(fs::exists(install / "ZOBU.FSW"), !yes);
        EXPECT_EQ(fs::exists(install / "ZOBU.CFG"), !yes);
        EXPECT_TRUE(fs::exists(install / "Notes.txt"));
        EXPECT_EQ(w.isVisible(), !yes);
        EXPECT_EQ(scriptRequested, yes);
        EXPECT_FALSE(LoadSettings(install / kStoreFileName).PassWord.empty());
    }
}

} // namespace
