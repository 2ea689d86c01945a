#include <QCoreApplication>

#include <gtest/gtest.h>

// The network classes need an event loop: one application object per run.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
