#include "shell/HandlerGuard.h"

#include "platform/basic/RuntimeError.h"
#include "platform/ui/Interaction.h"
#include "startup/ProgramEnd.h"

#include <QCoreApplication>

namespace HandlerGuard {

namespace {

bool g_runEnded = false;

} // namespace

void Run(const QString &name, const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const modSetupGlobal::ProgramEnd &end) {
        EndRun(end.status());
    } catch (const vb::RuntimeError &error) {
        ui::MsgBox(QStringLiteral("Error occured in ") + name + QLatin1Char('\n') + QString::number(error.number())
                       + QStringLiteral(": ") + error.description(),
                   ui::vbCritical);
    }
}

void RunQuietly(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const modSetupGlobal::ProgramEnd &end) {
        EndRun(end.status());
    } catch (const vb::RuntimeError &) {
        // The handler's failures are ignored by design; the next event starts afresh.
    }
}

void EndRun(int status)
{
    g_runEnded = true;
    // Stops the main loop and every nested modal loop running now.
    QCoreApplication::exit(status);
}

bool RunEnded()
{
    return g_runEnded;
}

void Reset()
{
    g_runEnded = false;
}

} // namespace HandlerGuard
