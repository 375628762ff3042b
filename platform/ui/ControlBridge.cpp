#include "platform/ui/ControlBridge.h"

#include "platform/ui/Control.h"

#include <QWidget>

namespace ui {

ControlBridge::ControlBridge(Control *control, QWidget *widget) : QObject(widget), m_control(control)
{
}

void ControlBridge::watch(QWidget *widget)
{
    if (!widget)
        return;
    for (const auto &w : m_watched)
        if (w == widget)
            return;
    widget->installEventFilter(this);
    m_watched.emplace_back(widget);
}

void ControlBridge::detach()
{
    m_control = nullptr;
    for (const auto &w : m_watched)
        if (w)
            w->removeEventFilter(this);
    m_watched.clear();
}

bool ControlBridge::eventFilter(QObject *watched, QEvent *event)
{
    Control *control = m_control;
    // The handler may unload the form and so detach this bridge; nothing of it is used after the call.
    return control ? control->filterEvent(watched, event) : false;
}

} // namespace ui
