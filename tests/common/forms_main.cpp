// Form tests run with a QApplication on the offscreen platform.
#include "common/TestEnvironment.h"

#include <gtest/gtest.h>

#include "platform/forms/ZobuApplication.h"

int main(int argc, char** argv)
{
    zobu::test::IsolateEnvironment();
    zobu::ZobuApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
