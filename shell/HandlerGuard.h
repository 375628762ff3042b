#pragma once

#include <QString>
#include <functional>

// Where the event loop hands control to the program's windows (a click, a menu entry, a timer tick),
// the end of the run and unexpected failures stop: neither may travel through Qt's event dispatch.
namespace HandlerGuard {

// Runs an event handler. When it ends the program, every event loop is told to stop, so the modal
// windows and the main loop return and Main releases what the run holds. When it fails with a
// runtime error, the error is shown ("Error occured in " & name, the number and the description,
// critical icon) and the window stays usable.
void Run(const QString &name, const std::function<void()> &handler);

// Returns an event handler that runs handler through Run.
inline std::function<void()> Guarded(const QString &name, std::function<void()> handler)
{
    return [name, handler = std::move(handler)] { Run(name, handler); };
}

// Runs an event handler whose failures are to pass unseen (the timers); the end of the run is
// still honoured.
void RunQuietly(const std::function<void()> &handler);

// Ends the run from inside the event loop.
void EndRun(int status = 0);
// True once EndRun has been called in this run.
bool RunEnded();
// Forgets an earlier EndRun, for tests.
void Reset();

} // namespace HandlerGuard
