#pragma once

#include <QString>
#include <QStringList>
#include <sys/types.h>

namespace workbook::detail {

/**
 * The office's process: started from an argument vector (no shell), in a process group of its own
 * that dies with this program, and ended by its id when asked. The destructor kills what is left.
 */
class OfficeProcess {
public:
    OfficeProcess() = default;
    ~OfficeProcess();
    OfficeProcess(const OfficeProcess &) = delete;
    OfficeProcess &operator=(const OfficeProcess &) = delete;

    // Raises 429 when the program cannot be started.
    void start(const QString &program, const QStringList &arguments);
    // True while the process has not ended; reaps it once it has.
    bool running();
    // The exit status of an ended process (-1 while running or when killed by a signal).
    int exitCode() const { return m_exitCode; }
    // Waits up to the time for the process to end by itself.
    bool waitForExit(int milliseconds);
    // Kills the whole process group and reaps the process.
    void kill();
    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid = 0;
    int m_exitCode = -1;
};

} // namespace workbook::detail
