#include "platform/ui/EventGuard.h"

#include "platform/ui/ErrorBox.h"

namespace ui::EventGuard {

namespace {

// Guarded handlers running now since the window system last handed over control.
int g_depth = 0;

} // namespace

bool run(const QString &name, const std::function<void()> &handler)
{
    if (g_depth > 0) {
        handler();
        return true;
    }
    struct Depth {
        Depth() { ++g_depth; }
        ~Depth() { --g_depth; }
    } depth;
    return runWithErrorBox(name, handler) == 0;
}

NestedLoop::NestedLoop() : m_saved(g_depth)
{
    g_depth = 0;
}

NestedLoop::~NestedLoop()
{
    g_depth = m_saved;
}

} // namespace ui::EventGuard
