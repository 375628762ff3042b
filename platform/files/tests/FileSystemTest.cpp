/*
 * Exercises file operations, text files and process start against real files under the test
 * environment's root. The fixture's write() and read() go to Qt directly with the exact spelling
 * given, so they show what is really on disk, while the calls under test often use another letter
 * case. errorOf() turns an expected runtime error into its number for comparison.
 */
#include "platform/basic/RuntimeError.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Process.h"
#include "platform/files/TextFile.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <gtest/gtest.h>

namespace {

class FileSystemTest : public pelmartest::PelmarTest {
protected:
    QString path(const QString &relative) const { return env.root() + QLatin1Char('/') + relative; }

    void write(const QString &relative, const QByteArray &content) const
    {
        // Makes missing parent folders first, so a test can name "Work/x.log" without creating
        // "Work".
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        QFile f(path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    QByteArray read(const QString &relative) const
    {
        QFile f(path(relative));
        // The marker keeps a missing file apart from an empty one, which gives empty bytes.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // Returns 0 when the operation raises nothing; an exception of another type passes through and
    // fails the test.
    static int errorOf(const std::function<void()> &operation)
    {
        try {
            operation();
        } catch (const vb::RuntimeError &e) {
            return e.number();
        }
        return 0;
    }
};

TEST_F(FileSystemTest, ExistenceIgnoresLetterCaseAndTellsFilesFromFolders)
{
    write(QStringLiteral("Database/Pelmar.mdb"), "db");
    EXPECT_TRUE(files::fileExists(path(QStringLiteral("database/pelmar.mdb"))));
    EXPECT_FALSE(files::fileExists(path(QStringLiteral("database"))));
    EXPECT_TRUE(files::folderExists(path(QStringLiteral("DATABASE"))));
    EXPECT_FALSE(files::folderExists(path(QStringLiteral("Database/Pelmar.mdb"))));
    EXPECT_FALSE(files::fileExists(QString()));
}

TEST_F(FileSystemTest, CopyReplacesOnlyWhenAskedAndRaisesTheRuntimeNumbers)
{
    write(QStringLiteral("a.txt"), "new");
    write(QStringLiteral("B.txt"), "old");
    // "b.txt" resolves to "B.txt", so the copy meets an existing file although the exact name is
    // free.
    EXPECT_EQ(errorOf([&] { files::copyFile(path(QStringLiteral("a.txt")), path(QStringLiteral("b.txt")), false); }), 58);
    EXPECT_EQ(read(QStringLiteral("B.txt")), "old");
    files::copyFile(path(QStringLiteral("A.TXT")), path(QStringLiteral("b.txt")), true);
    EXPECT_EQ(read(QStringLiteral("B.txt")), "new");
    // The copy took over the old spelling, and no second file appeared beside it.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("b.txt"))));
    EXPECT_EQ(errorOf([&] { files::copyFile(path(QStringLiteral("none.txt")), path(QStringLiteral("c.txt")), true); }), 53);
    EXPECT_EQ(errorOf([&] { files::copyFile(path(QStringLiteral("a.txt")), path(QStringLiteral("no/c.txt")), true); }), 76);
}

TEST_F(FileSystemTest, DeleteMoveAndFoldersFollowTheFileObject)
{
    write(QStringLiteral("Work/x.log"), "x");
    EXPECT_EQ(errorOf([&] { files::deleteFile(path(QStringLiteral("Work/y.log"))); }), 53);
    // The target's folder resolves to "Work", while "z.log" matches nothing and keeps its case as
    // given.
    files::moveFile(path(QStringLiteral("work/X.log")), path(QStringLiteral("work/z.log")));
    EXPECT_EQ(read(QStringLiteral("Work/z.log")), "x");
    write(QStringLiteral("Work/x.log"), "x2");
    // "Work/Z.LOG" resolves to the "Work/z.log" moved there above. That is another file than the
    // source, so this does not pass as a mere change of case.
    EXPECT_EQ(errorOf([&] { files::moveFile(path(QStringLiteral("Work/x.log")), path(QStringLiteral("Work/Z.LOG"))); }), 58);
    files::deleteFile(path(QStringLiteral("WORK/z.log")));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Work/z.log"))));

    EXPECT_EQ(errorOf([&] { files::createFolder(path(QStringLiteral("work"))); }), 58);
    // The parent "a" does not exist, so the folder check fails before anything is made.
    EXPECT_EQ(errorOf([&] { files::createFolder(path(QStringLiteral("a/b"))); }), 76);
    files::createFolder(path(QStringLiteral("work/Sub")));
    files::deleteFolder(path(QStringLiteral("Work")));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Work"))));
    EXPECT_EQ(errorOf([&] { files::deleteFolder(path(QStringLiteral("Work"))); }), 76);
}

TEST_F(FileSystemTest, ListsMatchesOfAWildcardWithoutRegardToCase)
{
    for (const char *name : {"UpdatePelmar09.exe", "updatepelmar10.EXE", "Other.exe", "UpdatePelmar"})
        write(QStringLiteral("Updates/") + QLatin1String(name), "");
    QDir().mkpath(path(QStringLiteral("Updates/UpdatePelmarDir")));
    // "UpdatePelmar" lacks the ".exe" and "Other.exe" starts differently, which leaves two names.
    EXPECT_EQ(files::listDir(path(QStringLiteral("updates/updatepelmar*.exe"))),
              (QStringList{QStringLiteral("UpdatePelmar09.exe"), QStringLiteral("updatepelmar10.EXE")}));
    // "*.*" becomes "*", so "UpdatePelmar" counts although it has no dot; the subfolder does not.
    EXPECT_EQ(files::listDir(path(QStringLiteral("Updates/*.*"))).size(), 4);
    // Three files start with the name in some letter case, and the folder UpdatePelmarDir makes
    // four.
    EXPECT_EQ(files::listDir(path(QStringLiteral("Updates/UpdatePelmar*")), true).size(), 4);
    EXPECT_TRUE(files::listDir(path(QStringLiteral("Nowhere/*.exe"))).isEmpty());
}

TEST_F(FileSystemTest, TextFilesAreCreatedOrAppendedTo)
{
    EXPECT_EQ(errorOf([&] { files::TextFile::openForAppending(path(QStringLiteral("Error log.txt"))); }), 53);
    {
        files::TextFile log = files::TextFile::create(path(QStringLiteral("Error log.txt")));
        log.writeLine(QStringLiteral("Log start date -21/12/2025"));
    }
    // The temporary TextFile ends with this statement, which closes the file before it is read
    // back.
    files::TextFile::openForAppending(path(QStringLiteral("error LOG.txt"))).writeLine(QStringLiteral("£ entry"));
    EXPECT_EQ(QString::fromUtf8(read(QStringLiteral("Error log.txt"))),
              QStringLiteral("Log start date -21/12/2025\n£ entry\n"));
    EXPECT_EQ(errorOf([&] { files::TextFile::create(path(QStringLiteral("Error log.txt")), false); }), 58);
    EXPECT_EQ(files::fileLength(path(QStringLiteral("error log.txt"))), read(QStringLiteral("Error log.txt")).size());
    EXPECT_TRUE(files::fileDateTime(path(QStringLiteral("Error log.txt"))).isValid());
}

TEST_F(FileSystemTest, StartsAProgramWithoutAShell)
{
    // The blanks and the semicolon stay inside one argument, which /bin/true ignores; a shell
    // would take the part after the semicolon as a second command.
    EXPECT_GT(files::startDetached(QStringLiteral("/bin/true"), {QStringLiteral("a b; rm -rf /")}), 0);
    EXPECT_EQ(errorOf([&] { files::startDetached(path(QStringLiteral("missing-program"))); }), 53);
}

} // namespace
