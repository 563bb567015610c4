// Form tests run with a QApplication on the offscreen platform.
#include <gtest/gtest.h>

#include "platform/forms/ZobuApplication.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    zobu::ZobuApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
