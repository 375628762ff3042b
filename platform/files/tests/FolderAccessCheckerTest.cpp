/*
 * Checks which folders CheckFolder() accepts and what it tells the user when it refuses one.
 * Message boxes are scripted: a test registers the expected box in env.answers() before the check
 * that shows it, using expectRefusal() for a refusal. The debug switch outlives the checker that
 * set it, so the fixture turns it off before and after every test.
 */
#include "platform/files/FolderAccessChecker.h"
#include "platform/ui/MsgBoxConstants.h"
#include "tests/support/AsAnotherUser.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using pelmartest::TextMatcher;

namespace {

class FolderAccessCheckerTest : public pelmartest::PelmarTest {
protected:
    FolderAccessCheckerTest() { files::FolderAccessChecker().setDebugMode(false); }
    ~FolderAccessCheckerTest() override { files::FolderAccessChecker().setDebugMode(false); }

    QString folder(const QString &name) const
    {
        const QString path = env.root() + QLatin1Char('/') + name;
        QDir().mkpath(path);
        return path;
    }
    // The message is the end of the box's text as shown, so it must bring its own leading line
    // break; CheckFolder() puts that break before the caller's trimmed text itself.
    void expectRefusal(const QString &folder, const QString &reason, const QString &message = QString())
    {
        env.answers()
            .expect(QStringLiteral("The folder '") + folder + QStringLiteral("' cannot be used: ") + reason
                        + QLatin1Char('.') + message,
                    ui::vbOK)
            .icon(ui::vbCritical)
            .buttons(ui::vbOKOnly)
            .title(QStringLiteral("Folder Access"));
    }
};

TEST_F(FolderAccessCheckerTest, UsableFolderPassesSilentlyAndLeavesNothingBehind)
{
    const QString data = folder(QStringLiteral("Data"));
    EXPECT_TRUE(files::FolderAccessChecker().CheckFolder(data, true, QString()));
    // Hidden entries are listed too, because the name of the probe file starts with a dot.
    EXPECT_TRUE(QDir(data).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(FolderAccessCheckerTest, FolderNameIsMatchedWithoutRegardToCase)
{
    folder(QStringLiteral("Database"));
    // The name differs in case and ends in a slash; resolvePath() finds "Database" and puts the
    // slash back.
    EXPECT_TRUE(files::FolderAccessChecker().CheckFolder(env.root() + QStringLiteral("/database/"), true, QString()));
}

TEST_F(FolderAccessCheckerTest, MissingFolderOrPlainFileIsRefusedWithTheCallersMessage)
{
    const QString missing = env.root() + QStringLiteral("/Missing");
    expectRefusal(missing, QStringLiteral("it does not exist"), QStringLiteral("\nAsk your administrator."));
    EXPECT_FALSE(files::FolderAccessChecker().CheckFolder(missing, true, QStringLiteral("Ask your administrator.")));

    const QString file = env.root() + QStringLiteral("/plain.txt");
    QFile(file).open(QIODevice::WriteOnly);
    // The path of a plain file resolves, but it is no folder, so it gets the same reason as a
    // missing one. Without a message the box ends at the full stop.
    expectRefusal(file, QStringLiteral("it does not exist"));
    EXPECT_FALSE(files::FolderAccessChecker().CheckFolder(file, false, QString()));
}

TEST_F(FolderAccessCheckerTest, FolderThatTakesNoFileIsRefusedOnlyWhenWritingIsNeeded)
{
    // /proc lists its entries but takes no new file, whoever runs the test.
    EXPECT_TRUE(files::FolderAccessChecker().CheckFolder(QStringLiteral("/proc"), false, QString()));
    // Listing succeeds here as well; the probe file, tried only because needsWrite is true, makes
    // the difference.
    expectRefusal(QStringLiteral("/proc"), QStringLiteral("no file can be written in it"));
    EXPECT_FALSE(files::FolderAccessChecker().CheckFolder(QStringLiteral("/proc"), true, QString()));
}

TEST_F(FolderAccessCheckerTest, UnreadableFolderIsRefused)
{
    const QString locked = folder(QStringLiteral("Locked"));
    // Root can list a folder whatever its permission bits say, so run as root this check would not
    // be refused.
    EXPECT_TRUE(pelmartest::asAnotherUser(env.root(), [&] {
        QFile::setPermissions(locked, QFile::WriteOwner | QFile::ExeOwner);
        expectRefusal(locked, QStringLiteral("its contents cannot be read"));
        EXPECT_FALSE(files::FolderAccessChecker().CheckFolder(locked, true, QString()));
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.answers().verify();
    }));
}

TEST_F(FolderAccessCheckerTest, DebugModeSetOnOneCheckerReportsTheChecksOfEveryOther)
{
    const QString data = folder(QStringLiteral("Data"));
    files::FolderAccessChecker programWide;
    // The checks below use fresh checkers, which report because they read the same switch that is
    // set here.
    programWide.setDebugMode(true);
    // The "Writable" line is part of the report only when the check is made with needsWrite true.
    env.answers()
        .expect(QStringLiteral("Folder check of '") + data + QStringLiteral("'\nFound as: ") + data
                    + QStringLiteral("\nReadable: yes\nWritable: yes"),
                ui::vbOK)
        .icon(ui::vbInformation)
        .title(QStringLiteral("Folder Access"));
    // A refused check in debug mode shows two boxes, first the report and then the refusal, and
    // the expectations are registered in that order.
    env.answers().expect(TextMatcher::startsWith(QStringLiteral("Folder check of '/proc'")), ui::vbOK);
    expectRefusal(QStringLiteral("/proc"), QStringLiteral("no file can be written in it"));

    EXPECT_TRUE(files::FolderAccessChecker().CheckFolder(data, true, QString()));
    EXPECT_FALSE(files::FolderAccessChecker().CheckFolder(QStringLiteral("/proc"), true, QString()));
}

} // namespace
