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
