#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <sys/prctl.h>
#include <sys/wait.h>

#include <cerrno>
#include <gtest/gtest.h>

namespace updatertest {

/**
 * Runs a program and waits until it and every process it started, detached or not, have ended:
 * the test process becomes their subreaper, so orphaned descendants come back to it to be waited
 * for. No time is guessed.
 */
class DescendantWaiter {
public:
    DescendantWaiter() { prctl(PR_SET_CHILD_SUBREAPER, 1); }
    ~DescendantWaiter() { prctl(PR_SET_CHILD_SUBREAPER, 0); }

    // Returns how many processes ended, the program included.
    int runAndWait(const QString &program, const QStringList &arguments, const QString &workingFolder)
    {
        EXPECT_TRUE(QProcess::startDetached(program, arguments, workingFolder)) << program.toStdString();
        return waitForAll();
    }

    // Waits for every descendant left; returns how many ended.
    static int waitForAll()
    {
        int ended = 0;
        int status = 0;
        for (;;) {
            const pid_t pid = waitpid(-1, &status, 0);
            if (pid > 0) {
                ++ended;
                continue;
            }
            if (errno == EINTR)
                continue;
            return ended;
        }
    }
};

} // namespace updatertest
