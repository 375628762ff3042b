#include "platform/ui/ModalHook.h"

#include "platform/ui/Form.h"

namespace ui {

namespace {

std::function<void(Form &)> &hook()
{
    static std::function<void(Form &)> h;
    return h;
}

} // namespace

void ModalHook::set(std::function<void(Form &)> h)
{
    hook() = std::move(h);
}

void ModalHook::clear()
{
    hook() = nullptr;
}

bool ModalHook::active()
{
    return static_cast<bool>(hook());
}

bool ModalHook::run(Form &form)
{
    // A copy: the hook may replace itself while it runs.
    auto h = hook();
    if (!h)
        return false;
    h(form);
    return true;
}

} // namespace ui
