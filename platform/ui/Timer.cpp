/*
 * Raises Tick from an owned QTimer that has no parent and is deleted with this object. Each change
 * of interval or enabled state ends in apply, which decides whether the timer runs.
 */
#include "platform/ui/Timer.h"

#include <QTimer>

namespace ui {

Timer::Timer(Form *form, QString name, int index) : FormMember(form, std::move(name), index)
{
    m_timer = new QTimer;
    QObject::connect(m_timer, &QTimer::timeout, m_timer, [this] {
        if (Tick)
            Tick();
    });
}

Timer::~Timer()
{
    delete m_timer;
}

void Timer::CreateLike(const Timer &other)
{
    m_interval = other.m_interval;
    m_enabled = other.m_enabled;
    m_tag = other.m_tag;
    apply();
}

void Timer::setEnabled(bool enabled)
{
    ensureLoaded();
    m_enabled = enabled;
    apply();
}

void Timer::setInterval(int milliseconds)
{
    ensureLoaded();
    m_interval = milliseconds;
    apply();
}

void Timer::apply()
{
    // Setting the interval or re-enabling starts the count again, as the runtime's timer does.
    m_timer->stop();
    // QTimer would fire an interval of 0 on every pass of the event loop, so 0 means stopped here.
    if (m_enabled && m_interval > 0 && !designing())
        m_timer->start(m_interval);
}

void Timer::release()
{
    m_timer->stop();
    m_interval = 0;
    m_enabled = true;
    m_tag.clear();
}

} // namespace ui
