#pragma once

#include <QString>

#include <functional>

namespace ui {

/**
 * The standard error box around one step of a procedure. Runs step; when it raises a
 * vb::RuntimeError, shows "Error occured in " & procName, a new line, the number, ": " and the
 * description (critical, Abort/Retry/Ignore, program title).
 * Retry runs the step again, at most three attempts in all: a Retry after the third failure
 * reports the error once more (critical, OK) and counts as Abort. Ignore shows the "Error
 * Ignored" note and returns, so the caller goes on with its next step.
 * Returns the answer of the last box shown (vbAbort, vbIgnore, or vbRetry when a repeat
 * succeeded), 0 when the step succeeded at once. Other exceptions pass through.
 */
int runWithErrorBox(const QString &procName, const std::function<void()> &step);

} // namespace ui
