/*
 * Filters events at the application object, which sees them before their receivers do. Input is
 * copied and swallowed; the destructor posts the copies back in order of arrival.
 */
#include "activestate/UserInputHold.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

} // namespace

UserInputHold::UserInputHold()
{
    QCoreApplication::instance()->installEventFilter(this);
}

UserInputHold::~UserInputHold()
{
    QCoreApplication::instance()->removeEventFilter(this);
    // A receiver destroyed meanwhile leaves a null pointer and its event is dropped. The event
    // queue takes ownership of a posted event, hence the release.
    for (auto &[receiver, event] : m_held)
        if (receiver)
            QCoreApplication::postEvent(receiver, event.release());
}

bool UserInputHold::eventFilter(QObject *watched, QEvent *event)
{
    if (!IsUserInput(event->type()))
        return false;
    // The original does not outlive its delivery, so a clone is kept.
    m_held.emplace_back(watched, std::unique_ptr<QEvent>(event->clone()));
    return true;
}
