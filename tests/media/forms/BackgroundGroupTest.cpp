/*
 * Clicks through the background group of the setup panel in a real main window and checks the
 * picture shown, the files in Background and the messages. Hooks stand in for the file dialog and
 * the message boxes, so nothing waits for a user. BitBtn45 takes the chosen file into BGPEdit,
 * BitBtn46 makes it the background and BitBtn47 brings back the default.
 */
#include "admin/forms/SetupPanel.h"
#include "app/forms/TMainWForm.h"
#include "common/InstallFixture.h"
#include "common/TempDir.h"
#include "media/core/BackgroundFolder.h"
#include "media/forms/BackgroundGroup.h"
#include "platform/forms/FileDialogs.h"
#include "platform/forms/MessageBoxes.h"
#include "platform/forms/ScreenInfo.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace zobu;
namespace fs = std::filesystem;

namespace {

// The installation folder's name holds characters code page 936 cannot hold.
class BackgroundGroupTest : public testing::Test {
protected:
    TempDir install{"설치"};
    TempDir pictures;
    QStringList messages;
    QString chosen;

    void SetUp() override
    {
        test::LayOutInstallation(install.path());
        // Comes after the installation is laid out, so that this blue picture is the default. A
        // plain colour is easy to recognise on the screen.
        Picture(install / "ZOBU.BGP", Qt::blue, "JPG");
        SetMessageHook([this](MsgKind, const QString& t, const QString&, MsgButtons) {
            messages << t;
            return true;
        });
        // The hook reads chosen when the dialog would open, so a test sets it just before the
        // click.
        SetFileDialogHook([this](const QString&) { return QStringList{chosen}; });
        OverrideScreenSize(QSize(1024, 768));
    }
    void TearDown() override
    {
        // The hooks hold a pointer to this fixture and must not outlive it.
        SetMessageHook(nullptr);
        SetFileDialogHook(nullptr);
        OverrideScreenSize(std::nullopt);
    }
    static void Picture(const fs::path& file, QColor colour, const char* format)
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(colour);
        // A failed ASSERT only leaves this function; the test that called it goes on.
        ASSERT_TRUE(image.save(QString::fromStdString(file.string()), format));
    }
    static QColor Shown(const TMainWForm& w) { return w.BGImage->pixmap().toImage().pixelColor(4, 4); }
    static std::vector<std::string> Copies(const fs::path& folder)
    {
        std::vector<std::string> names;
        // The music copies are skipped, so what remains is the picture, and a single name needs no
        // sorting.
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().extension() != ".MID")
                names.push_back(e.path().filename().string());
        return names;
    }
};

} // namespace

TEST_F(BackgroundGroupTest, ANewPictureShowsAtOnceAndAfterARestart)
{
    auto w = std::make_unique<TMainWForm>(install.path());
    w->show();
    BackgroundGroup* group = w->Setup->Background;
    // Nothing has been chosen yet, so the click only brings up the message asking for a picture.
    group->BitBtn46->click();
    EXPECT_EQ(messages, QStringList{QString::fromUtf8("请先选择好背景图片！")});

    Picture(pictures / "red.png", Qt::red, "PNG");
    chosen = QString::fromStdString((pictures / "red.png").string());
    group->BitBtn45->click();
    EXPECT_EQ(group->BGPEdit->text(), chosen);
    group->BitBtn46->click();
    EXPECT_EQ(Shown(*w), QColor(Qt::red));
    EXPECT_EQ(Copies(install / "Background"), std::vector<std::string>{"red.png"});

    // The new window is built before the old one is destroyed. From here on group points into the
    // old window, so the next click goes through w again.
    w = std::make_unique<TMainWForm>(install.path());
    w->show();
    EXPECT_EQ(Shown(*w), QColor(Qt::red));

    w->Setup->Background->BitBtn47->click();
    EXPECT_EQ(Copies(install / "Background"), std::vector<std::string>{"BackgroundPicture.jpg"});
    const QColor blue = Shown(*w);
    // The default is a JPG, which does not keep colours exactly, hence bounds; the red PNG could
    // be compared for equality.
    EXPECT_GT(blue.blue(), 200);
    EXPECT_LT(blue.red(), 50);
    // Still only the first message: changing and restoring succeed without one.
    EXPECT_EQ(messages.size(), 1);
}
