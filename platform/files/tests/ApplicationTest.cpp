/*
 * Checks the defaults of Application and that a set path loses its trailing slashes. The overrides
 * are process-wide, so the test resets them before and after itself.
 */
#include "platform/files/Application.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

TEST(ApplicationTest, IsTheExecutablesFolderUnlessSetOtherwise)
{
    files::Application::reset();
    EXPECT_EQ(files::Application::path(), QCoreApplication::applicationDirPath());
    EXPECT_EQ(files::Application::exeName(), QStringLiteral("platform_files_tests"));
    EXPECT_EQ(files::Application::title(), QStringLiteral("Pelmar"));
    files::Application::setPath(QStringLiteral("/opt/Pelmar//"));
    EXPECT_EQ(files::Application::path(), QStringLiteral("/opt/Pelmar"));
    files::Application::reset();
}
