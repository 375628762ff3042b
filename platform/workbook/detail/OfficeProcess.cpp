/*
 * Launches a program with fork and execv and follows it by its process id until it has been
 * reaped. The id is above 0 only while a child is still to be reaped; running() and kill() both
 * set it back to 0, so a later call cannot signal an id that the system has since reused.
 * waitForExit() polls running() every 10 ms.
 */
#include "platform/workbook/detail/OfficeProcess.h"

#include "platform/workbook/WorkbookError.h"

#include <chrono>
#include <csignal>
#include <thread>
#include <vector>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace workbook::detail {

OfficeProcess::~OfficeProcess()
{
    kill();
}

void OfficeProcess::start(const QString &program, const QStringList &arguments)
{
    std::vector<QByteArray> storage;
    storage.push_back(program.toLocal8Bit());
    for (const QString &a : arguments)
        storage.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &s : storage)
        argv.push_back(s.data());
    argv.push_back(nullptr);

    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0)
        raiseWorkbookError(ErrCannotStartOffice, QStringLiteral("The office could not be started"));
    if (pid == 0) {
        // A group of its own, so that ending it reaches every helper it starts; and it must not
        // outlive this program, even when this program is killed.
        setsid();
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl() took effect, no death signal would ever come.
        if (getppid() != parent)
            _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    m_pid = pid;
    m_exitCode = -1;
}

bool OfficeProcess::running()
{
    if (m_pid <= 0)
        return false;
    int status = 0;
    const pid_t r = waitpid(m_pid, &status, WNOHANG);
    if (r == 0)
        return true;
    m_exitCode = (r == m_pid && WIFEXITED(status)) ? WEXITSTATUS(status) : -1;
    m_pid = 0;
    return false;
}

bool OfficeProcess::waitForExit(int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (running()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// The group may not exist yet when the child has not reached setsid(), so the process id is
// signalled as well; waitpid() then blocks until the process is reaped.
void OfficeProcess::kill()
{
    if (m_pid <= 0)
        return;
    ::kill(-m_pid, SIGKILL);
    ::kill(m_pid, SIGKILL);
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_pid = 0;
    m_exitCode = -1;
}

} // namespace workbook::detail
