/*
 * Keeps one optional locale for the whole process: current() returns it while set, and otherwise
 * asks for the system locale.
 */
#include "platform/settings/UserLocale.h"

#include <optional>

namespace settings {

namespace {

std::optional<QLocale> &chosen()
{
    static std::optional<QLocale> locale;
    return locale;
}

} // namespace

QLocale UserLocale::current()
{
    return chosen() ? *chosen() : QLocale::system();
}

void UserLocale::set(const QLocale &locale)
{
    chosen() = locale;
}

void UserLocale::reset()
{
    chosen().reset();
}

} // namespace settings
