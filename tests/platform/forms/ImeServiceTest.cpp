#include "common/FakeIme.h"
#include "common/TempDir.h"
#include "platform/forms/ImeService.h"

#include <gtest/gtest.h>

#include <QtGlobal>

using namespace zobu;

namespace {

// Without fcitx5 or IBus there is nothing to list or switch to, and asking is quiet.
TEST(ImeService, WithoutAnInputMethodFrameworkThereIsNothing)
{
    TempDir config;
    const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray home = qgetenv("XDG_CONFIG_HOME");
    const QByteArray ibus = qgetenv("IBUS_ADDRESS");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("IBUS_ADDRESS");
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(config.path().string()));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.path().string()));
    EXPECT_TRUE(ImeService::InputMethods().isEmpty());
    EXPECT_FALSE(ImeService::SwitchTo(QString::fromUtf8("松风五笔")));
    EXPECT_FALSE(ImeService::SwitchTo(QString()));
    const auto restore = [](const char* name, const QByteArray& value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    restore("DBUS_SESSION_BUS_ADDRESS", bus);
    restore("XDG_RUNTIME_DIR", runtime);
    restore("XDG_CONFIG_HOME", home);
    restore("IBUS_ADDRESS", ibus);
}

} // namespace

namespace {

using test::FakeIme;

const std::vector<InputMethodInfo> kEngines = {
    {"xkb:us::eng", "English (US)"},
    {"table:KorinWubi", "KorinWubi"},
    {"pinyin", QString::fromUtf8("拼音")},
};

// The lists offer input methods, not keyboard layouts: those of the desktop's current
// group first, in its order, then the others by display name.
TEST(ImeService, ListsInputMethodsOnlyTheDesktopsOwnFirst)
{
    FakeIme ime({
        {"keyboard-ro", "Keyboard - Romanian", true},
        {"zhengma", "Zhengma"},
        {"wbx", QString::fromUtf8("五笔字型"), false, 1},
        {"keyboard-us", "Keyboard - English (US)", true, 0},
        {"array30", "Array30"},
        {"pinyin", QString::fromUtf8("拼音"), false, 2},
        {"cangjie", "Cangjie"},
    });
    EXPECT_EQ(ImeService::InputMethods(),
              QStringList({QString::fromUtf8("五笔字型"), QString::fromUtf8("拼音"), "Array30", "Cangjie", "Zhengma"}));
    // A layout is still one to switch to by its name.
    EXPECT_TRUE(ImeService::SwitchTo("keyboard-us"));
}

// A configured name matches an engine's display name or its id, and nothing else.
TEST(ImeService, SwitchesByDisplayNameOrId)
{
    struct Case {
        const char* configured;
        bool found;
        const char* engine;
    };
    const Case cases[] = {
        {"KorinWubi", true, "table:KorinWubi"},
        {"table:KorinWubi", true, "table:KorinWubi"},
        {"拼音", true, "pinyin"},
        {"松风五笔", false, "xkb:us::eng"},
        {"", false, "xkb:us::eng"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configured);
        FakeIme ime(kEngines, {"xkb:us::eng", false});
        EXPECT_EQ(ImeService::SwitchTo(QString::fromUtf8(c.configured)), c.found);
        EXPECT_EQ(ime.desktop().state.engine, QString::fromUtf8(c.engine));
        EXPECT_EQ(ime.desktop().state.active, c.found);
    }
}

// The engine the desktop had before the first switch comes back once; switches in
// between (Chinese lines, English lines) do not change what is given back.
TEST(ImeService, GivesBackTheDesktopEngineOnce)
{
    FakeIme ime(kEngines, {"pinyin", true});
    EXPECT_TRUE(ImeService::LeaveChineseMode());
    EXPECT_FALSE(ime.desktop().state.active);
    EXPECT_TRUE(ImeService::SwitchTo("KorinWubi"));
    EXPECT_EQ(ime.desktop().state, (ImeState{"table:KorinWubi", true}));
    ImeService::GiveBackDesktopEngine();
    EXPECT_EQ(ime.desktop().state, (ImeState{"pinyin", true}));
    const std::size_t switches = ime.desktop().switches.size();
    ImeService::GiveBackDesktopEngine();
    EXPECT_EQ(ime.desktop().switches.size(), switches);
}

} // namespace
