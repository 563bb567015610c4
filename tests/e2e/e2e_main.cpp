// The input method end to end: a private desktop (X server, session bus, HOME and XDG
// folders) is made before the QApplication, which then runs on that X server with the
// input context of the framework under test, as the program does on a learner's
// desktop. The framework is the first argument: --framework=fcitx5 (the default) or
// --framework=ibus.
#include "e2e/DesktopSession.h"

#include "platform/forms/ZobuApplication.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zobu::test {
DesktopSession* gSession = nullptr;
bool gIBus = false;
} // namespace zobu::test

int main(int argc, char** argv)
{
    if (argc > 1 && std::strncmp(argv[1], "--framework=", 12) == 0) {
        zobu::test::gIBus = std::strcmp(argv[1] + 12, "ibus") == 0;
        argv[1] = argv[0];
        --argc;
        ++argv;
    }
    zobu::test::DesktopSession session;
    if (!session.Ok()) {
        std::fprintf(stderr, "The private desktop did not start: %s\n", session.Problem().c_str());
        return 1;
    }
    zobu::test::gSession = &session;
    if (zobu::test::gIBus && !session.StartIBus(20000)) {
        std::fprintf(stderr, "%s\n", session.Problem().c_str());
        return 1;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("QT_IM_MODULE", zobu::test::gIBus ? "ibus" : "fcitx", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    zobu::ZobuApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
