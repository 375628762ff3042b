/*
 * Drives a QScrollBar whose range must ascend, while Min and Max may stand in either order. The
 * two ends are therefore kept in members and applyRange translates them for the bar. Value lives
 * in the bar, and its valueChanged signal leads to Change for user moves and writes alike.
 */
#include "platform/ui/ScrollBar.h"

#include "platform/basic/RuntimeError.h"

#include <QScrollBar>

#include <algorithm>

namespace ui {

ScrollBar::ScrollBar(Form *form, QString name, int index) : Control(form, std::move(name), index) {}

QWidget *ScrollBar::createWidget(QWidget *parent)
{
    auto *bar = new QScrollBar(m_vertical ? Qt::Vertical : Qt::Horizontal, parent);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    return bar;
}

void ScrollBar::connectWidget(QObject *bridge)
{
    // Applied before the connection, so that a value moved by the first range, such as 0 to a Min
    // of 1, does not raise Change.
    applyRange();
    QObject::connect(as<QScrollBar>(), &QScrollBar::valueChanged, bridge, [this] { valueChangedByWidget(); });
    m_lastValue = Value();
}

void ScrollBar::copyDesign(const Control &other)
{
    const auto &o = static_cast<const ScrollBar &>(other);
    m_vertical = o.m_vertical;
    m_min = o.m_min;
    m_max = o.m_max;
}

void ScrollBar::release()
{
    Control::release();
    m_min = 0;
    m_max = 32767;
    m_lastValue = 0;
}

// Qt's bar runs from its minimum to its maximum; a Max below Min turns the bar round.
void ScrollBar::applyRange()
{
    auto *bar = as<QScrollBar>();
    bar->setInvertedAppearance(m_max < m_min);
    bar->setInvertedControls(m_max < m_min);
    // Min 100 and Max 0 give the range 0 to 100 with the bar inverted. Qt moves a value outside
    // the new range to its nearest end, so lowering Max from 100 to 30 at Value 50 leaves 30 and
    // raises Change.
    bar->setRange(std::min(m_min, m_max), std::max(m_min, m_max));
}

int ScrollBar::Value() const
{
    return as<QScrollBar>()->value();
}

void ScrollBar::setValue(int value)
{
    auto *bar = as<QScrollBar>();
    // The bar's limits are already sorted, so this test also holds when Max lies below Min.
    if (value < bar->minimum() || value > bar->maximum())
        throw vb::RuntimeError(380, QStringLiteral("Invalid property value"));
    bar->setValue(value);
}

void ScrollBar::setMin(int min)
{
    widget();
    m_min = min;
    applyRange();
}

void ScrollBar::setMax(int max)
{
    widget();
    m_max = max;
    applyRange();
}

int ScrollBar::SmallChange() const
{
    return as<QScrollBar>()->singleStep();
}

void ScrollBar::setSmallChange(int change)
{
    as<QScrollBar>()->setSingleStep(change);
}

int ScrollBar::LargeChange() const
{
    return as<QScrollBar>()->pageStep();
}

void ScrollBar::setLargeChange(int change)
{
    as<QScrollBar>()->setPageStep(change);
}

void ScrollBar::valueChangedByWidget()
{
    const int now = Value();
    if (now == m_lastValue)
        return;
    // Stored before the event, because a handler that writes Value comes back here and must
    // compare with the current value.
    m_lastValue = now;
    raise(Change);
}

} // namespace ui
