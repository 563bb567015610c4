/*
 * Runs the GoogleTest suites after isolating the environment, without a QApplication.
 */
#include "common/TestEnvironment.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    zobu::test::IsolateEnvironment();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
