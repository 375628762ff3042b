/*
 * Starts real office processes and checks how they end: by quit(), by the destructor, by a kill
 * from outside and by a start that runs out of time. Each test gets its profile folder under the
 * test environment's root, so the tests work on their own files. Process ids and files on disk
 * serve as evidence beside what the Office object reports. Two tests follow the prepared profile,
 * which comes into being when an office quits in good order.
 */
#include "platform/workbook/Office.h"

#include "platform/workbook/Range.h"
#include "platform/workbook/Sheet.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/WorkbookError.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <csignal>
#include <gtest/gtest.h>

using namespace workbook;

namespace {

// Signal 0 delivers nothing and only tests whether the id exists. An ended child that nobody has
// reaped still counts as alive, so a false result also shows that it was reaped.
bool processAlive(qint64 pid)
{
    return pid > 0 && ::kill(pid_t(pid), 0) == 0;
}

class OfficeTest : public pelmartest::PelmarTest {
protected:
    QString profile() const { return env.root() + QStringLiteral("/office profile"); }
};

TEST_F(OfficeTest, QuitEndsTheProcess)
{
    Office office(profile());
    const qint64 pid = office.processId();
    ASSERT_TRUE(processAlive(pid));
    office.quit();
    EXPECT_FALSE(processAlive(pid));
    EXPECT_FALSE(office.isRunning());
}

TEST_F(OfficeTest, DestructorEndsTheProcessAndTheLockOfAWorkbookStillOpen)
{
    const QString path = env.root() + QStringLiteral("/open.xls");
    const QString lock = env.root() + QStringLiteral("/.~lock.open.xls#");
    qint64 pid = 0;
    {
        Office office(profile());
        pid = office.processId();
        Workbook created = office.create();
        // Saved and closed first, so that the workbook can be opened from a path; the lock checked
        // below is named after that file.
        created.saveAs(path);
        created.close();
        Workbook book = office.open(path);
        book.activeSheet().cells(1, 1).setValue(QStringLiteral("left open"));
        ASSERT_TRUE(QFile::exists(lock));
    }
    // The inner scope has ended, so the Office destructor has run with the workbook still open and
    // changed.
    EXPECT_FALSE(processAlive(pid));
    EXPECT_FALSE(QFile::exists(lock));
}

TEST_F(OfficeTest, AKilledOfficeGivesTheLostServerErrorAndLeavesNothing)
{
    Office office(profile());
    Workbook book = office.create();
    const qint64 pid = office.processId();
    ::kill(pid_t(pid), SIGKILL);
    try {
        book.activeSheet().cells(1, 1).setValue(1.0);
        FAIL() << "a call to a killed office succeeded";
    } catch (const vb::RuntimeError &e) {
        EXPECT_EQ(e.number(), ErrOfficeGone);
    }
    // quit() must cope with a process that is already dead, and still has to reap it for the next
    // check to hold.
    office.quit();
    EXPECT_FALSE(processAlive(pid));
}

TEST_F(OfficeTest, AnOfficeThatDoesNotAnswerInTimeIsEndedAndReported)
{
    try {
        // The constructor throws, so no destructor of this Office runs; it has to end the process
        // itself.
        Office office(profile(), std::chrono::milliseconds(1));
        FAIL() << "the office answered within a millisecond";
    } catch (const vb::RuntimeError &e) {
        EXPECT_EQ(e.number(), ErrCannotStartOffice);
    }
    // The half-started office must not linger under our profile.
    Office again(profile());
    EXPECT_TRUE(again.isRunning());
}

TEST_F(OfficeTest, ANewProfileIsKeptAsThePreparedOneAndLaterOfficesStartFromACopyOfIt)
{
    const QString prepared = env.root() + QStringLiteral("/prepared");
    Office first(env.root() + QStringLiteral("/run 1"), Office::kStartLimit, prepared);
    EXPECT_FALSE(QFile::exists(prepared));
    first.quit();
    ASSERT_TRUE(QFile::exists(prepared + QStringLiteral("/user/registrymodifications.xcu")));

    // The marker is a file that no office writes, so finding it under "run 2" proves that the
    // second profile was copied from the prepared one.
    QFile marker(prepared + QStringLiteral("/user/prepared-here"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    Office second(env.root() + QStringLiteral("/run 2"), Office::kStartLimit, prepared);
    EXPECT_TRUE(second.isRunning());
    EXPECT_TRUE(QFile::exists(env.root() + QStringLiteral("/run 2/user/prepared-here")));
    second.quit();
    // The prepared profile is only ever copied from.
    EXPECT_TRUE(QFile::exists(marker.fileName()));
}

TEST_F(OfficeTest, AKilledOfficeLeavesNoPreparedProfile)
{
    const QString prepared = env.root() + QStringLiteral("/prepared");
    Office office(env.root() + QStringLiteral("/run"), Office::kStartLimit, prepared);
    office.create();
    ::kill(pid_t(office.processId()), SIGKILL);
    office.quit();
    EXPECT_FALSE(QFile::exists(prepared));
}

TEST_F(OfficeTest, OpeningAMissingFileRaises1004)
{
    Office office(profile());
    try {
        office.open(env.root() + QStringLiteral("/missing.xls"));
        FAIL();
    } catch (const vb::RuntimeError &e) {
        EXPECT_EQ(e.number(), ErrObjectDefined);
        // The description has to name the file that failed, not just carry the number.
        EXPECT_TRUE(e.description().contains(QStringLiteral("missing.xls")));
    }
}

} // namespace
