/*
 * Shows two arrow buttons and steps a whole number between two bounds. A click runs stepUp or
 * stepDown, the same methods code can call; step works out the next value, and store keeps it,
 * updates the buddy text box and raises Change if it differs. UpClick or DownClick follows, even
 * when the value stayed at a bound. The buddy is a plain pointer that this class does not own.
 */
#include "platform/ui/UpDown.h"

#include "platform/basic/RuntimeError.h"
#include "platform/ui/TextBox.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace ui {

UpDown::UpDown(Form *form, QString name, int index) : Control(form, std::move(name), index) {}

QWidget *UpDown::createWidget(QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const auto arrow : {Qt::UpArrow, Qt::DownArrow}) {
        auto *button = new QToolButton(box);
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        // connectWidget finds the two buttons by these names, so both places must change together.
        button->setObjectName(arrow == Qt::UpArrow ? QStringLiteral("up") : QStringLiteral("down"));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(button);
    }
    return box;
}

void UpDown::connectWidget(QObject *bridge)
{
    auto *up = rawWidget()->findChild<QToolButton *>(QStringLiteral("up"));
    auto *down = rawWidget()->findChild<QToolButton *>(QStringLiteral("down"));
    QObject::connect(up, &QToolButton::clicked, bridge, [this] { stepUp(); });
    QObject::connect(down, &QToolButton::clicked, bridge, [this] { stepDown(); });
}

void UpDown::copyDesign(const Control &other)
{
    const auto &o = static_cast<const UpDown &>(other);
    m_value = o.m_value;
    m_min = o.m_min;
    m_max = o.m_max;
    m_increment = o.m_increment;
    m_wrap = o.m_wrap;
}

void UpDown::release()
{
    Control::release();
    m_buddy = nullptr;
    m_value = 0;
    m_min = 0;
    m_max = 10;
    m_increment = 1;
    m_wrap = false;
}

void UpDown::setValue(int value)
{
    widget();
    const int low = std::min(m_min, m_max);
    const int high = std::max(m_min, m_max);
    if (value < low || value > high)
        throw vb::RuntimeError(380, QStringLiteral("Invalid property value"));
    store(value);
}

void UpDown::setMin(int min)
{
    widget();
    m_min = min;
}

void UpDown::setMax(int max)
{
    widget();
    m_max = max;
}

void UpDown::setIncrement(int increment)
{
    widget();
    m_increment = increment;
}

void UpDown::stepUp()
{
    widget();
    step(+1);
    raise(UpClick);
}

void UpDown::stepDown()
{
    widget();
    step(-1);
    raise(DownClick);
}

void UpDown::step(int direction)
{
    const int low = std::min(m_min, m_max);
    const int high = std::max(m_min, m_max);
    int from = m_value;
    if (m_buddy) {
        bool ok = false;
        const int shown = m_buddy->Text().trimmed().toInt(&ok);
        // Text that is no whole number, or lies outside the bounds, is ignored and the step starts
        // from m_value.
        if (ok && shown >= low && shown <= high)
            from = shown;
    }
    // Max may lie below Min; "up" then runs towards Max all the same.
    const int sign = m_max >= m_min ? 1 : -1;
    // With Min 10, Max 0 and a value of 5, sign is -1 and an up step of 1 gives 4. With Min 0, Max
    // 10 and a value of 10 it gives 11, which becomes 0 with wrap and 10 without.
    int next = from + direction * sign * m_increment;
    if (next > high)
        next = m_wrap ? low : high;
    else if (next < low)
        next = m_wrap ? high : low;
    store(next);
}

void UpDown::store(int value)
{
    const bool changed = value != m_value;
    m_value = value;
    // Written even when the value is unchanged, so a box holding other text shows the number
    // again. m_value is set first, so a handler of the box's Change reads the new value.
    if (m_buddy)
        m_buddy->setText(QString::number(value));
    if (changed)
        raise(Change);
}

} // namespace ui
