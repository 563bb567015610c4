#include "platform/forms/SingleInstance.h"

#include <gtest/gtest.h>

#include <QByteArray>

using namespace zobu;

namespace {

// The socket name under the given display variables (empty: unset).
QString NameOn(const char* wayland, const char* x)
{
    const QByteArray oldWayland = qgetenv("WAYLAND_DISPLAY"), oldX = qgetenv("DISPLAY");
    const bool hadWayland = qEnvironmentVariableIsSet("WAYLAND_DISPLAY"), hadX = qEnvironmentVariableIsSet("DISPLAY");
    *wayland ? qputenv("WAYLAND_DISPLAY", wayland) : qunsetenv("WAYLAND_DISPLAY");
    *x ? qputenv("DISPLAY", x) : qunsetenv("DISPLAY");
    const QString name = InstanceSocketName(QStringLiteral("caption"));
    hadWayland ? qputenv("WAYLAND_DISPLAY", oldWayland) : qunsetenv("WAYLAND_DISPLAY");
    hadX ? qputenv("DISPLAY", oldX) : qunsetenv("DISPLAY");
    return name;
}

} // namespace

TEST(SingleInstance, OneInstancePerDisplayOrSession)
{
    const struct {
        const char* name;
        const char* waylandA;
        const char* xA;
        const char* waylandB;
        const char* xB;
        bool same;
    } cases[] = {
        {"same X display", "", ":18", "", ":18", true},
        {"screen 0 named or not", "", ":18", "", ":18.0", true},
        {"other X display", "", ":18", "", ":19", false},
        {"other screen", "", ":18.0", "", ":18.1", false},
        {"other host", "", "localhost:18", "", ":18", false},
        {"one Wayland session, X displays differ", "wayland-0", ":0", "wayland-0", ":1", true},
        {"other Wayland session", "wayland-0", "", "wayland-1", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NameOn(c.waylandA, c.xA) == NameOn(c.waylandB, c.xB), c.same);
    }
}
