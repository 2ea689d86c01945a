#include "app/orvikapplication.h"

#include <gtest/gtest.h>

// Window tests need one application object for the whole run: the
// program's own, in German as the program runs.
int main(int argc, char** argv)
{
    // also when the test list is read, outside the test environment
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    orvik::TOrvikApplication app(argc, argv);
    orvik::TOrvikApplication::InstallGermanTranslations();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
