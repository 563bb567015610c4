#include "app/forms/TMainWForm.h"
#include "app/forms/TStartForm.h"
#include "common/InstallFixture.h"
#include "common/TempDir.h"
#include "admin/core/PasswordHash.h"
#include "admin/core/SysSetting.h"
#include "common/FileBytes.h"
#include "media/core/CfgFile.h"
#include "platform/core/Cp936.h"
#include "platform/core/Registry.h"
#include "platform/forms/MessageBoxes.h"
#include "platform/forms/ScreenInfo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QToolButton>

#include <fstream>

using namespace zobu;
namespace fs = std::filesystem;

namespace {

class StartupChecksTest : public testing::Test {
protected:
    TempDir install;
    QStringList messages;

    void SetUp() override
    {
        LayOut(install.path());
        SetMessageHook([this](MsgKind, const QString& text, const QString&, MsgButtons) {
            messages << text;
            return true;
        });
        OverrideScreenSize(QSize(1024, 768));
    }
    void TearDown() override
    {
        SetMessageHook(nullptr);
        OverrideScreenSize(std::nullopt);
    }
    static void LayOut(const fs::path& root)
    {
        test::LayOutInstallation(root);
        QImage picture(80, 60, QImage::Format_RGB32);
        picture.fill(QColor(90, 120, 160));
        picture.save(QString::fromStdString((root / "ZOBU.BGP").string()), "JPG");
        std::ofstream(root / "Lesson.Dam") << "lesson text";
    }
    std::unique_ptr<TMainWForm> Start() { return Start(install.path()); }
    std::unique_ptr<TMainWForm> Start(const fs::path& root)
    {
        auto w = std::make_unique<TMainWForm>(root);
        w->show();
        QApplication::processEvents();
        return w;
    }
};

} // namespace

TEST_F(StartupChecksTest, DamagedInstallationIsReportedOnceAndTheProgramEnds)
{
    fs::remove(install / "ZOBU.CFT");
    fs::remove(install / "Lesson.Dam");
    fs::remove(install / "Lesson.Dat");
    auto w = Start();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8("目前软件的文档不齐全或已损坏，请重新安装后再行使用！")));
    EXPECT_TRUE(messages[0].endsWith(QString::fromUtf8("　　　　　　　【程序即将关闭】")));
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(fs::exists(install / "Lesson.Dat")); // nothing is repaired
}

TEST_F(StartupChecksTest, MissingTextsAndConfigurationAreRestoredSilently)
{
    auto w = Start();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(w->isVisible());
    std::ifstream restored(install / "Lesson.Dat");
    std::string text;
    std::getline(restored, text);
    EXPECT_EQ(text, "lesson text");
    EXPECT_EQ(w->CfgData.MusicCount, 8);
    EXPECT_TRUE(fs::exists(install / "ZOBU.CFG"));
    const QImage background = w->BGImage->pixmap().toImage();
    ASSERT_FALSE(background.isNull());
    EXPECT_NEAR(background.pixelColor(40, 30).blue(), 160, 8);
}

TEST_F(StartupChecksTest, ConfiguredMusicThatIsGoneBringsBackTheDefaults)
{
    TCfgData cfg;
    cfg.BackgroundPath = Utf8ToCp936((install / "ZOBU.BGP").string());
    cfg.MusicCount = 1;
    cfg.Music[0] = Utf8ToCp936((install / "已删除.mid").string());
    WriteCfg(cfg, install / "ZOBU.CFG");
    auto w = Start();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8("背景图片文件或音乐文件全部［或部分］丢失！")));
    EXPECT_EQ(w->CfgData.MusicCount, 8);
    EXPECT_EQ(ReadCfg(install / "ZOBU.CFG"), w->CfgData);
}

TEST_F(StartupChecksTest, SmallScreensGetTheSystemButtonInsteadOfTheSmallButtons)
{
    struct Case { QSize screen; bool systemButton; };
    for (const Case& c : {Case{{1024, 768}, false}, Case{{640, 480}, true}}) {
        OverrideScreenSize(c.screen);
        auto w = Start();
        EXPECT_EQ(w->SystemBtn->isVisible(), c.systemButton);
        for (QToolButton* b : w->SmallButtons)
            EXPECT_EQ(b->isVisible(), !c.systemButton);
    }
}

TEST_F(StartupChecksTest, DefaultPasswordFileIsNeededOnlyWhileNoPasswordIsStored)
{
    Start();
    fs::remove(install / kAdminPasswordFile);
    EXPECT_TRUE(Start()->isVisible());
    EXPECT_TRUE(messages.isEmpty());
    {
        Registry reg(install / kStoreFileName);
        ASSERT_TRUE(reg.OpenKey(kSettingsKey, false));
        reg.DeleteValue("PassWord");
    }
    try {
        Start();
        ADD_FAILURE() << "started without a password";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find((install / kAdminPasswordFile).string()), std::string::npos);
    }
}

TEST_F(StartupChecksTest, FoldersCodePage936CannotNameAndLongPathsKeepTheirMedia)
{
    std::string longName; // 180 bytes a folder: two outgrow the 255-byte field
    for (int i = 0; i < 60; ++i)
        longName += "长";
    for (const fs::path& name : {fs::path("云梯😀"), fs::path(longName) / longName}) {
        SCOPED_TRACE(name.string().substr(0, 12));
        const fs::path root = install / name;
        LayOut(root);
        // The first start writes ZOBU.CFG, the second reads it back.
        for (int run = 0; run < 2; ++run) {
            auto w = Start(root);
            EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
            EXPECT_EQ(CfgEntryPath(w->CfgData.Music[7]), root / "Background" / "LYZMUSIC8.MID");
            EXPECT_FALSE(w->BGImage->pixmap().isNull());
        }
    }
}

TEST_F(StartupChecksTest, ConfigurationWithoutMusicIsTreatedAsDamaged)
{
    TCfgData cfg;
    cfg.BackgroundPath = Utf8ToCp936((install / "ZOBU.BGP").string());
    WriteCfg(cfg, install / "ZOBU.CFG");
    auto w = Start();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(w->CfgData.MusicCount, 8);
    EXPECT_EQ(ReadCfg(install / "ZOBU.CFG"), w->CfgData);
}

TEST_F(StartupChecksTest, DamagedSettingsStoreIsSetAsideAndReplacedOnce)
{
    const std::string garbage(4096, 'x');
    WriteBytes(install / kStoreFileName, garbage);
    auto w = Start();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8("设置文件已损坏")));
    EXPECT_EQ(w->SysSetting.LxTime, 3600);
    EXPECT_TRUE(PasswordMatches("60291847", w->SysSetting.PassWord));
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(install.path()))
        if (entry.path().filename().string().starts_with("registry.sqlite.damaged-"))
            aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(messages[0].contains(QString::fromStdString(aside[0].string())));
    EXPECT_EQ(ReadBytes(aside[0]), garbage);

    messages.clear();
    w = Start();
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(StartupChecksTest, MessagesOfTheFirstShowAreNotHiddenUnderTheSplash)
{
    WriteBytes(install / kStoreFileName, std::string(4096, 'x'));
    TMainWForm w(install.path());
    QPointer<TStartForm> splash = new TStartForm(&w, install.path());
    splash->show();
    std::vector<bool> splashShown;
    SetMessageHook([&](MsgKind, const QString&, const QString&, MsgButtons) {
        splashShown.push_back(splash && splash->isVisible());
        return true;
    });
    for (int tick = 0; tick < 4; ++tick)
        splash->Timer1Timer();
    EXPECT_EQ(splashShown, std::vector<bool>{false});
}
