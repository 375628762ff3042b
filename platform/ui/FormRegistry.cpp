#include "platform/ui/FormRegistry.h"

#include <vector>

namespace ui {

namespace {

std::vector<std::function<void()>> &destroyers()
{
    static std::vector<std::function<void()>> list;
    return list;
}

} // namespace

void FormRegistry::add(std::function<void()> destroyer)
{
    destroyers().push_back(std::move(destroyer));
}

void FormRegistry::resetAll()
{
    // Newest first: an MDI child goes before the MDI form it lives in.
    auto list = std::move(destroyers());
    destroyers().clear();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        (*it)();
}

} // namespace ui
