#include "admin/forms/InstallImeButton.h"
#include "common/FakeIme.h"
#include "common/TempDir.h"
#include "platform/forms/MessageBoxes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QThread>
#include <QTimer>

#include <atomic>

#include <filesystem>

using namespace zobu;
namespace fs = std::filesystem;

namespace {

// The shipped tables compile with the frameworks' own tools into the user's folders;
// the result names whether the running framework lists the input method, which is
// then enabled; pressing twice adds the name to the box once. The tools and the
// framework's reload run off the user-interface thread, which meanwhile goes on
// serving events under a busy note.
TEST(InstallIme, InstallsTheTablesAndReportsWhetherTheFrameworkListsIt)
{
    const fs::path installDir = fs::path(ZOBU_BINARY_DIR) / "ZOBU2005";
    struct Case {
        const char* name;
        bool listedAfterReload;
        const char* message;
    };
    const Case cases[] = {{"listed", true, "松风五笔安装完成！"}, {"not listed", false, "松风五笔安装失败！"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir home;
        const ImeInstallPlaces places{home.path() / "fcitx5/table/korin.main.dict",
                                      home.path() / "fcitx5/inputmethod/korin.conf",
                                      {home.path() / "byo-tables/korin.db", home.path() / ".ibus/byo-tables/korin.db"}};
        test::FakeIme ime({{"pinyin", QString::fromUtf8("拼音")}});
        const QThread* ui = QThread::currentThread();
        std::atomic<bool> busyShown = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == "BusyDialog" && top->isVisible())
                    busyShown = true;
        });
        watch.start(5);
        int reloadsOffUi = 0;
        ime.desktop().onReload = [&](test::FakeIme::Desktop& d) {
            reloadsOffUi += QThread::currentThread() != ui;
            // The window serves its events meanwhile (bounded wait).
            for (int i = 0; i < 400 && !busyShown; ++i)
                QThread::msleep(5);
            EXPECT_TRUE(busyShown);
            busyShown = false;
            if (c.listedAfterReload)
                d.methods.push_back({"table:korin", QString::fromUtf8("松风五笔")});
        };
        std::vector<std::pair<MsgKind, QString>> messages;
        SetMessageHook([&](MsgKind kind, const QString& text, const QString&, MsgButtons) {
            messages.emplace_back(kind, text);
            return true;
        });
        QComboBox box;
        box.addItem(QString::fromUtf8("拼音"));
        InstallImeBtnClick(nullptr, installDir, &box, places, 300);
        InstallImeBtnClick(nullptr, installDir, &box, places, 300);
        SetMessageHook(nullptr);
        EXPECT_EQ(reloadsOffUi, 2);
        for (QWidget* top : QApplication::topLevelWidgets())
            EXPECT_FALSE(top->objectName() == "BusyDialog" && top->isVisible());

        EXPECT_GT(fs::file_size(places.fcitxTable), 100000u);
        EXPECT_TRUE(fs::exists(places.fcitxConfig));
        for (const fs::path& table : places.ibusTables)
            EXPECT_GT(fs::file_size(table), 100000u) << table;
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_TRUE(messages[0].second.startsWith(QString::fromUtf8(c.message))) << messages[0].second.toStdString();
        EXPECT_EQ(messages[0].first, c.listedAfterReload ? MsgKind::Information : MsgKind::Error);
        // Listed, it is made one the desktop switches to.
        const std::vector<QString> enabled = c.listedAfterReload ? std::vector<QString>(2, "table:korin")
                                                                 : std::vector<QString>();
        EXPECT_EQ(ime.desktop().enabled, enabled);
        EXPECT_EQ(box.count(), 2);
        EXPECT_EQ(box.currentText(), QString::fromUtf8("松风五笔"));
    }
}

} // namespace
