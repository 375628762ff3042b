/*
 * Puts a QRadioButton behind the control interface and turns its toggled signal into Click. User
 * choices and writes of Value both pass through that signal, so the setters raise nothing
 * themselves.
 */
#include "platform/ui/OptionButton.h"

#include <QRadioButton>

namespace ui {

OptionButton::OptionButton(Form *form, QString name, int index) : Control(form, std::move(name), index) {}

QWidget *OptionButton::createWidget(QWidget *parent)
{
    return new QRadioButton(parent);
}

void OptionButton::connectWidget(QObject *bridge)
{
    QObject::connect(as<QRadioButton>(), &QRadioButton::toggled, bridge, [this](bool on) {
        m_lastValue = on;
        // Setting one button also clears its neighbour, which emits toggled(false); the test keeps
        // that one from raising Click.
        if (on)
            raise(Click);
    });
    m_lastValue = Value();
}

void OptionButton::copyDesign(const Control &) {}

void OptionButton::release()
{
    Control::release();
    m_lastValue = false;
}

QString OptionButton::Caption() const
{
    return as<QRadioButton>()->text();
}

void OptionButton::setCaption(const QString &caption)
{
    as<QRadioButton>()->setText(caption);
}

bool OptionButton::Value() const
{
    return as<QRadioButton>()->isChecked();
}

void OptionButton::setValue(bool value)
{
    auto *button = as<QRadioButton>();
    if (button->isChecked() == value)
        return;
    if (value) {
        button->setChecked(true);
        return;
    }
    // An exclusive button cannot be cleared on its own; the group allows none set for a moment.
    button->setAutoExclusive(false);
    // Must stand between the two calls: while the button is exclusive Qt refuses to uncheck it,
    // and afterwards it has to exclude its siblings again.
    button->setChecked(false);
    button->setAutoExclusive(true);
}

void OptionButton::copyContent(const Control &other)
{
    const auto &o = static_cast<const OptionButton &>(other);
    // Value is not copied, so copying does not take the selection from the source button.
    setCaption(o.Caption());
}

} // namespace ui
