/*
 * Starts the main window on installation folders prepared on disk and checks what the start
 * reports, restores or leaves alone. The fixture lays out a temporary installation, collects
 * message texts through a hook and fixes the screen size. A test changes files or the screen size
 * first and creates the window afterwards, because the start acts on what it finds then. Results
 * are read from the collected messages, the window's members and the files on disk.
 */
#include "app/forms/TMainWForm.h"
#include "app/forms/TStartForm.h"
#include "common/CraftedJpeg.h"
#include "common/InstallFixture.h"
#include "common/TempDir.h"
#include "admin/core/PasswordHash.h"
#include "admin/core/SysSetting.h"
#include "common/FileBytes.h"
#include "media/core/CfgFile.h"
#include "platform/core/Cp936.h"
#include "platform/core/PathText.h"
#include "platform/core/StatePlaces.h"
#include "platform/core/Registry.h"
#include "platform/forms/MessageBoxes.h"
#include "platform/forms/ScreenInfo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QToolButton>

#include <algorithm>
#include <fstream>

using namespace zobu;
namespace fs = std::filesystem;

namespace {

class StartupChecksTest : public testing::Test {
protected:
    TempDir install;
    // Texts in the order the hook receives them; its other arguments are dropped, so tests can
    // check number and wording only.
    QStringList messages;

    void SetUp() override
    {
        LayOut(install.path());
        // The hook captures this fixture, so TearDown() has to take it out before the fixture is
        // destroyed.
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
        // Goes first: the picture saved below replaces the small JPEG this call puts into
        // ZOBU.BGP.
        test::LayOutInstallation(root);
        QImage picture(80, 60, QImage::Format_RGB32);
        picture.fill(QColor(90, 120, 160));
        // The format is named because Qt would otherwise guess it from the suffix, and BGP is no
        // image suffix.
        picture.save(QString::fromStdString((root / "ZOBU.BGP").string()), "JPG");
        std::ofstream(root / "Lesson.Dam") << "lesson text";
    }
    std::unique_ptr<TMainWForm> Start() { return Start(install.path()); }
    std::unique_ptr<TMainWForm> Start(const fs::path& root)
    {
        auto w = std::make_unique<TMainWForm>(root);
        w->show();
        // Handles the events pending after show() before the test looks at the window.
        QApplication::processEvents();
        return w;
    }
};

} // namespace

TEST_F(StartupChecksTest, DamagedInstallationIsReportedOnceAndTheProgramEnds)
{
    fs::remove(install / "ZOBU.CFT");
    fs::remove(install / "Lesson.Dam");
    // With Lesson.Dam gone as well, there is no text left from which Lesson.Dat could be restored.
    fs::remove(install / "Lesson.Dat");
    // Differs from the addresses LayOutInstallation() writes, so finding these in the message
    // shows that this file was read.
    std::ofstream(install / "Contact.txt") << "HomePage=https://other.example.net/zobu\nEmail=help@other.example.net\n";
    auto w = Start();
    // Several files are gone, yet one message is expected. ASSERT ends the test here, since
    // messages[0] below needs an entry.
    ASSERT_EQ(messages.size(), 1);
    for (const char* contact : {"https://other.example.net/zobu", "help@other.example.net"})
        EXPECT_TRUE(messages[0].contains(QString::fromUtf8(contact))) << contact;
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
    // The source is one flat colour, so scaling does not matter; the tolerance accepts 152 to 168
    // because JPEG is lossy.
    EXPECT_NEAR(background.pixelColor(40, 30).blue(), 160, 8);
    // Only the picture shown is kept: scaled to the label, not the decoded original.
    EXPECT_EQ(background.size(), w->BGImage->size() * w->BGImage->devicePixelRatioF());
}

TEST_F(StartupChecksTest, ConfiguredMusicThatIsGoneBringsBackTheDefaults)
{
    TCfgData cfg;
    // The background exists, which leaves the missing music file as the only reason for the
    // message. Paths go into the configuration as code page 936 text.
    cfg.BackgroundPath = Utf8ToCp936((install / "ZOBU.BGP").string());
    cfg.MusicCount = 1;
    cfg.Music[0] = Utf8ToCp936((install / "已删除.mid").string());
    WriteCfg(cfg, install / "ZOBU.CFG");
    auto w = Start();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8("背景图片文件或音乐文件全部［或部分］丢失！")));
    EXPECT_EQ(w->CfgData.MusicCount, 8);
    // The defaults must be saved too, not just held in memory: the file has to match the window's
    // data.
    EXPECT_EQ(ReadCfg(install / "ZOBU.CFG"), w->CfgData);
}

TEST_F(StartupChecksTest, SmallScreensGetTheSystemButtonInsteadOfTheSmallButtons)
{
    struct Case { QSize screen; bool systemButton; };
    for (const Case& c : {Case{{1024, 768}, false}, Case{{640, 480}, true}}) {
        // Replaces the size from SetUp() before the window is built; the second round reuses the
        // installation folder of the first.
        OverrideScreenSize(c.screen);
        auto w = Start();
        EXPECT_EQ(w->SystemBtn->isVisible(), c.systemButton);
        for (QToolButton* b : w->SmallButtons)
            EXPECT_EQ(b->isVisible(), !c.systemButton);
    }
}

#include "app/forms/TStartForm.h"
#include "common/CraftedJpeg.h"

// A shared installation (a package's data): the start writes the login's folders only.
TEST_F(StartupChecksTest, SharedInstallationWritesOnlyTheLoginsFolders)
{
    // Paths with sizes, folders counting as 0. Sorted because directory iteration has no fixed
    // order, so equal trees give equal lists.
    const auto listing = [](const fs::path& root) {
        std::vector<std::pair<std::string, std::uintmax_t>> files;
        for (const auto& e : fs::recursive_directory_iterator(root))
            files.emplace_back(e.path().string(), e.is_regular_file() ? e.file_size() : 0);
        std::sort(files.begin(), files.end());
        return files;
    };
    TempDir login;
    StatePlaces places;
    places.dataDir = install.path();
    places.configDir = login / "config/zobu2005";
    places.stateDir = login / "data/zobu2005";
    places.systemDir = login / "etc";
    places.shared = true;
    MakeStateFolders(places);
    // Taken after MakeStateFolders(), so the comparison at the end covers the window's start
    // alone.
    const auto before = listing(install.path());

    // Built directly, since Start() passes only a root folder and not separate places.
    auto w = std::make_unique<TMainWForm>(places);
    w->show();
    QApplication::processEvents();
    EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(fs::is_regular_file(places.configDir / "registry.sqlite"));
    EXPECT_TRUE(fs::is_regular_file(places.stateDir / "ZOBU.CFG"));
    EXPECT_TRUE(fs::is_regular_file(places.stateDir / "Background/BackgroundPicture.jpg"));
    EXPECT_EQ(ReadCfg(places.stateDir / "ZOBU.CFG").BackgroundPath,
              PathToCp936(places.stateDir / "Background/BackgroundPicture.jpg"));
    EXPECT_EQ(listing(install.path()), before);
}
