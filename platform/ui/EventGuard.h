#pragma once

#include <QString>

#include <functional>

namespace ui {

/**
 * The guard between the window system and the handlers of a form that asks for it
 * (Form::setGuardsHandlers). A handler that starts no further up a guarded handler (the user acted,
 * or code outside every handler wrote to a control) runs under the standard error box: a runtime
 * error ends it with the box (Retry runs it again) and the program and its windows stay. A handler
 * raised by a guarded handler's own writes passes its errors up to that handler's guard, so one
 * failure shows one box.
 *
 *     ui::EventGuard::run("frmAcq.txtProceeds", [&] { txtProceeds_Change(); });
 */
namespace EventGuard {

// Runs the handler; false when it failed and the error box was shown.
bool run(const QString &name, const std::function<void()> &handler);

// While it lives, handlers count as started by the window system again: a nested event loop (a
// modal form, a pause for pending events) hands control back to the user.
class NestedLoop {
public:
    NestedLoop();
    ~NestedLoop();
    NestedLoop(const NestedLoop &) = delete;
    NestedLoop &operator=(const NestedLoop &) = delete;

private:
    int m_saved;
};

} // namespace EventGuard

} // namespace ui
