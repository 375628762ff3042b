#include <QApplication>
#include <gtest/gtest.h>

namespace {

void setIfUnset(const char *name, const char *value)
{
    if (qEnvironmentVariableIsEmpty(name))
        qputenv(name, value);
}

} // namespace

// Every suite runs inside a real (headless) Qt application, as the program does.
int main(int argc, char **argv)
{
    // The environment the suites expect, also where CTest does not pass it on (test discovery,
    // a suite started by hand). CTest's own values win.
    setIfUnset("QT_QPA_PLATFORM", "offscreen");
    setIfUnset("LANG", "en_GB.UTF-8");
    setIfUnset("LC_ALL", "en_GB.UTF-8");
    setIfUnset("PELMAR_SOURCE_DIR", PELMAR_SOURCE_DIR);
    setIfUnset("PELMAR_PROGRAM_DIR", PELMAR_PROGRAM_DIR);
    setIfUnset("PELMAR_DELIVERED_DIR", PELMAR_DELIVERED_DIR);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
