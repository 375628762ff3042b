/*
 * Holds the application title in one function-local static, built on first use.
 */
#include "platform/ui/App.h"

namespace ui {

namespace {

QString &title()
{
    static QString t = QStringLiteral("Pelmar");
    return t;
}

} // namespace

QString App::Title()
{
    return title();
}

void App::setTitle(const QString &t)
{
    title() = t;
}

} // namespace ui
