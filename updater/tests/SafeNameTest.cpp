/*
 * Checks the rules that names and paths must pass before they are used below a folder, with
 * accepted and refused samples for each rule. The tests of plain names and relative folders judge
 * strings alone. The link test builds a small tree in a temporary folder, because its answer
 * depends on what the path meets on disk.
 */
#include "updater/SafeName.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace norrow;

TEST(SafeNameTest, APlainFileNameHasNoPathInIt)
{
    for (const char *name : {"Pelmar", "Update Details.mdb", "Kelvish.so", ".hidden", "a..b"})
        EXPECT_TRUE(isPlainFileName(QString::fromUtf8(name))) << name;
    // Backslash and drive forms are refused on every platform, so "..\\x" fails just as "../x"
    // does.
    for (const char *name : {"", ".", "..", "../x", "..\\x", "a/b", "a\\b", "/etc/passwd", "C:x",
                             " lead", "trail ", "tab\tname"})
        EXPECT_FALSE(isPlainFileName(QString::fromUtf8(name))) << name;
}

TEST(SafeNameTest, ARelativeFolderStaysBelowItsBase)
{
    for (const char *folder : {"Database", "Database\\Templates", "Database/Templates", "Database\\"})
        EXPECT_TRUE(isRelativeFolder(QString::fromUtf8(folder))) << folder;
    for (const char *folder : {"", "\\", "/tmp", "\\Windows", "..", "..\\x", "a\\..\\..\\b", "a\\\\b",
                               "C:\\Windows", "a/./b"})
        EXPECT_FALSE(isRelativeFolder(QString::fromUtf8(folder))) << folder;
    // Backslashes become slashes and the one at the end is dropped.
    EXPECT_EQ(relativeFolderPath(QStringLiteral("Database\\Templates\\")), QStringLiteral("Database/Templates"));
}

TEST(SafeNameTest, ALinkBelowTheRootIsRefused)
{
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("Pelmar"));
    QDir().mkpath(root + QStringLiteral("/Database"));
    QDir().mkpath(dir.filePath(QStringLiteral("elsewhere")));
    QFile::link(dir.filePath(QStringLiteral("elsewhere")), root + QStringLiteral("/Linked"));
    // The target is never created, so this link dangles; it must be refused all the same.
    QFile::link(dir.filePath(QStringLiteral("target")), root + QStringLiteral("/Database/file"));

    EXPECT_TRUE(staysInside(root, root + QStringLiteral("/Database/New.mdb")));
    // Neither NotYet nor New exists: a path still to be made is accepted.
    EXPECT_TRUE(staysInside(root, root + QStringLiteral("/NotYet/New")));
    EXPECT_FALSE(staysInside(root, root + QStringLiteral("/Linked/x")));
    EXPECT_FALSE(staysInside(root, root + QStringLiteral("/Database/file")));
    EXPECT_FALSE(staysInside(root, dir.filePath(QStringLiteral("elsewhere/x"))));
}

} // namespace
