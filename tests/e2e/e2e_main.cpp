// The input method end to end: a private desktop (X server, session bus, HOME and XDG
// folders) is made before the QApplication, which then runs on that X server with the
// fcitx5 input context, as the program does on a learner's desktop.
#include "e2e/DesktopSession.h"

#include "platform/forms/ZobuApplication.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace zobu::test {
DesktopSession* gSession = nullptr;
}

int main(int argc, char** argv)
{
    zobu::test::DesktopSession session;
    if (!session.Ok()) {
        std::fprintf(stderr, "The private desktop did not start: %s\n", session.Problem().c_str());
        return 1;
    }
    zobu::test::gSession = &session;
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("QT_IM_MODULE", "fcitx", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    zobu::ZobuApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
