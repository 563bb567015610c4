/*
 * Works the music list dialog from inside the main window and checks what reaches three places:
 * the Background folder, the CfgData record in memory and ZOBU.CFG on disk. A test shows the main
 * window first so that the configuration gets read, leaves a callback with WhenModal, and then
 * calls BitBtn44Click, which runs the dialog and the callback with it. Checks inside the callback
 * see the dialog while it is open; those after the call see what was kept. Message boxes and file
 * dialogs are replaced by hooks for as long as a test runs.
 */
#include "admin/forms/SetupPanel.h"
#include "app/forms/TMainWForm.h"
#include "common/FileBytes.h"
#include "common/InstallFixture.h"
#include "common/ModalDriver.h"
#include "common/SoundFiles.h"
#include "common/TempDir.h"
#include "media/core/BackgroundFolder.h"
#include "media/core/CfgPaths.h"
#include "media/forms/TMusicSetForm.h"
#include "platform/forms/FileDialogs.h"
#include "platform/forms/MessageBoxes.h"
#include "platform/forms/ScreenInfo.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace zobu;
using test::WhenModal;
namespace fs = std::filesystem;

namespace {

// The installation folder's name holds characters code page 936 cannot hold.
class MusicSetFormTest : public testing::Test {
protected:
    TempDir install{"설치"};
    TempDir chosenDir;
    QStringList messages;
    // The file dialog hook returns this list as it stands when the dialog is asked for, so a test
    // fills it before clicking BitBtn1.
    QStringList chosen;
    // Built from install, so it has to stay declared below it: members are initialised in the
    // order of declaration.
    fs::path background = install / "Background";

    void SetUp() override
    {
        test::LayOutInstallation(install.path());
        // Every default piece has content of its own, so a copy in Background shows which one it
        // came from.
        for (int k = 1; k <= 8; ++k)
            WriteBytes(install / ("ZOBU.MU" + std::to_string(k)), "default " + std::to_string(k));
        SetMessageHook([this](MsgKind, const QString& t, const QString&, MsgButtons) {
            messages << t;
            return true;
        });
        SetFileDialogHook([this](const QString&) { return chosen; });
        OverrideScreenSize(QSize(1024, 768));
    }
    void TearDown() override
    {
        // The hooks hold a pointer to this fixture. Left in place, they would reach into a
        // destroyed object during the next test.
        SetMessageHook(nullptr);
        SetFileDialogHook(nullptr);
        OverrideScreenSize(std::nullopt);
    }
    // A MIDI piece of its own for each name.
    static std::string Piece(const std::string& name)
    {
        // The length is 100 plus the sum of the name's bytes: "a.mid" gives 557 and "b.mid" 558.
        // Names whose bytes add up alike get the same piece. The unsigned char keeps bytes above
        // 127 from being subtracted where char is signed.
        int length = 100;
        for (unsigned char c : name)
            length += c;
        return soundfiles::Midi(length);
    }
    QString Choose(const std::string& name, const std::string& bytes = {})
    {
        // Empty bytes mean the piece made for the name, so this helper cannot write an empty file.
        WriteBytes(chosenDir / name, bytes.empty() ? Piece(name) : bytes);
        return QString::fromStdString((chosenDir / name).string());
    }
    static QStringList Names(const QListWidget* list)
    {
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names << QString::fromStdString(fs::path(list->item(i)->text().toStdString()).filename().string());
        return names;
    }
};

} // namespace

TEST_F(MusicSetFormTest, EditingTheListReachesTheConfigurationOnlyThroughReturn)
{
    auto w = std::make_unique<TMainWForm>(install.path());
    w->show(); // reads ZOBU.CFG, which restores the eight defaults
    ASSERT_EQ(w->CfgData.MusicCount, 8);
    const TCfgData before = ReadCfg(install / "ZOBU.CFG");

    auto ran = WhenModal<TMusicSetForm>([&](TMusicSetForm* form) {
        QListWidget* list = form->MusicListBox;
        EXPECT_EQ(list->count(), 8);
        // Delete with nothing selected deletes the first entry and its copy.
        list->setCurrentRow(-1);
        form->BitBtn2->click();
        EXPECT_EQ(list->count(), 7);
        EXPECT_FALSE(fs::exists(background / "LYZMUSIC1.MID"));
        // Three chosen, one of them with a listed name: it replaces that copy; the list fills up to nine.
        chosen = {Choose("LYZMUSIC2.MID"), Choose("a.mid"), Choose("b.mid"), Choose("c.mid")};
        // Seven entries are left after the delete. LYZMUSIC2.MID is listed already and takes no
        // new place, a.mid and b.mid become the eighth and ninth, and c.mid finds no room, so it
        // is not copied either.
        form->BitBtn1->click();
        EXPECT_EQ(list->count(), 9);
        EXPECT_EQ(Names(list).mid(7), (QStringList{"a.mid", "b.mid"}));
        EXPECT_EQ(ReadBytes(background / "LYZMUSIC2.MID"), Piece("LYZMUSIC2.MID"));
        EXPECT_FALSE(fs::exists(background / "c.mid"));
        // An empty list cannot be kept: the dialog stays open.
        while (list->count() > 0)
            form->BitBtn2->click();
        form->BitBtn3->click();
        // Comparing the whole list also shows that the steps before this one, the overfull choice
        // included, raised no message.
        EXPECT_EQ(messages, QStringList{QString::fromUtf8("ZOBU 提醒你：你至少使用1首音乐！")});
        EXPECT_TRUE(form->isVisible());
        form->close(); // the close box does not leave it either
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(ReadCfg(install / "ZOBU.CFG"), before);
        chosen = {Choose("only.mid")};
        form->BitBtn1->click();
        form->BitBtn3->click();
    });
    w->Setup->BitBtn44Click();
    // Without this check a dialog that never opened would let the test pass, since the
    // expectations in the callback would simply not run.
    ASSERT_TRUE(*ran);
    EXPECT_EQ(w->CfgData.MusicCount, 1);
    // The record names the copy in Background, not the file picked in chosenDir.
    EXPECT_EQ(CfgEntryPath(w->CfgData.Music[0]), background / "only.mid");
    EXPECT_EQ(ReadCfg(install / "ZOBU.CFG").MusicCount, 1);
    EXPECT_EQ(ReadCfg(install / "ZOBU.CFG").BackgroundPath, before.BackgroundPath);
}

TEST_F(MusicSetFormTest, RestoreBringsBackTheEightDefaultsAndKeepsForeignFiles)
{
    auto w = std::make_unique<TMainWForm>(install.path());
    w->show();
    // An edited ZOBU.CFG names a file outside Background.
    const fs::path foreign = chosenDir / "mine.mid";
    WriteBytes(foreign, "mine");
    // Set after show(), which reads the configuration into CfgData and would replace these two
    // entries.
    w->CfgData.MusicCount = 2;
    w->CfgData.Music[0] = CfgEntry(foreign);
    w->CfgData.Music[1] = CfgEntry(background / "LYZMUSIC5.MID");

    auto ran = WhenModal<TMusicSetForm>([&](TMusicSetForm* form) {
        form->BitBtn4->click();
        QStringList expected;
        for (int k = 1; k <= 8; ++k)
            expected << QString("LYZMUSIC%1.MID").arg(k);
        EXPECT_EQ(Names(form->MusicListBox), expected);
        form->MusicListBox->setCurrentRow(-1);
        form->BitBtn3->click();
    });
    w->Setup->BitBtn44Click();
    ASSERT_TRUE(*ran);
    // Restoring drops the outside file from the list but must neither delete nor overwrite it.
    EXPECT_EQ(ReadBytes(foreign), "mine");
    EXPECT_EQ(ReadBytes(background / "LYZMUSIC5.MID"), "default 5");
    EXPECT_EQ(ReadCfg(install / "ZOBU.CFG").MusicCount, 8);
}

TEST_F(MusicSetFormTest, AFileThePlayerCannotLoadIsRefusedWithAMessage)
{
    auto w = std::make_unique<TMainWForm>(install.path());
    w->show();
    const TCfgData before = ReadCfg(install / "ZOBU.CFG");

    auto ran = WhenModal<TMusicSetForm>([&](TMusicSetForm* form) {
        QListWidget* list = form->MusicListBox;
        const QString text = Choose("notes.mid", "a text file, renamed\n");
        // This one fails in another way: it begins like a real piece but breaks off after 20
        // bytes. It also bears the name of a listed default, whose copy must not be replaced
        // before the new file has proved playable.
        const QString cut = Choose("LYZMUSIC3.MID", Piece("cut").substr(0, 20));
        chosen = {text, Choose("good.mid"), cut};
        form->BitBtn1->click();
        const QString said = messages.join("|");
        // Two files are refused in one message, and the good one chosen between them is still
        // added.
        EXPECT_EQ(messages.size(), 1);
        EXPECT_TRUE(said.startsWith(QString::fromUtf8("下列文件不是可以播放的Midi音乐文件"))) << said.toStdString();
        EXPECT_TRUE(said.contains(text));
        EXPECT_TRUE(said.contains(cut));
        EXPECT_EQ(Names(list).mid(8), QStringList{"good.mid"});
        EXPECT_FALSE(fs::exists(background / "notes.mid"));
        // The listed default of that name keeps its own content.
        EXPECT_EQ(ReadBytes(background / "LYZMUSIC3.MID"), "default 3");
        form->BitBtn3->click();
    });
    w->Setup->BitBtn44Click();
    ASSERT_TRUE(*ran);
    ASSERT_EQ(w->CfgData.MusicCount, 9);
    EXPECT_EQ(CfgEntryPath(w->CfgData.Music[8]), background / "good.mid");
    EXPECT_EQ(ReadCfg(install / "ZOBU.CFG").BackgroundPath, before.BackgroundPath);
}
