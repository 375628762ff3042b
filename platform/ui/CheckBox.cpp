/*
 * Wraps a QCheckBox as a control whose state is a number: unchecked, checked or grey. The state
 * lives in the widget; user clicks and setValue both change it there, and the widget's
 * stateChanged signal leads to stateChangedByWidget(), which raises Click. The alignment is kept
 * in a field as well, so that a widget created later can take it over.
 */
#include "platform/ui/CheckBox.h"

#include "platform/basic/RuntimeError.h"
#include "platform/ui/UiConstants.h"

#include <QCheckBox>

namespace ui {

namespace {

// A user's click only ticks and unticks; the grey state is for the program to set.
class TwoStateClickBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    // Grey counts as not ticked, so a click on a grey box ticks it and the next click unticks it.
    void nextCheckState() override { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }
};

int valueOf(Qt::CheckState state)
{
    switch (state) {
    case Qt::Checked: return vbChecked;
    case Qt::PartiallyChecked: return vbGrayed;
    default: return vbUnchecked;
    }
}

} // namespace

CheckBox::CheckBox(Form *form, QString name, int index) : Control(form, std::move(name), index) {}

QWidget *CheckBox::createWidget(QWidget *parent)
{
    auto *box = new TwoStateClickBox(parent);
    box->setLayoutDirection(m_alignment == vbRightJustify ? Qt::RightToLeft : Qt::LeftToRight);
    return box;
}

void CheckBox::connectWidget(QObject *bridge)
{
    QObject::connect(as<QCheckBox>(), &QCheckBox::stateChanged, bridge, [this] { stateChangedByWidget(); });
    // The starting state becomes the reference, so only a later change counts as a click.
    m_lastValue = Value();
}

void CheckBox::copyDesign(const Control &other)
{
    m_alignment = static_cast<const CheckBox &>(other).m_alignment;
}

void CheckBox::release()
{
    Control::release();
    m_lastValue = 0;
    m_alignment = 0;
}

QString CheckBox::Caption() const
{
    return as<QCheckBox>()->text();
}

void CheckBox::setCaption(const QString &caption)
{
    as<QCheckBox>()->setText(caption);
}

int CheckBox::Value() const
{
    return valueOf(as<QCheckBox>()->checkState());
}

// Click is raised from inside setCheckState, through the signal, so handlers have run by the time
// this returns. Writing the current value raises nothing.
void CheckBox::setValue(int value)
{
    auto *box = as<QCheckBox>();
    if (value < vbUnchecked || value > vbGrayed)
        throw vb::RuntimeError(380, QStringLiteral("Invalid property value"));
    const Qt::CheckState state = value == vbChecked ? Qt::Checked : value == vbGrayed ? Qt::PartiallyChecked : Qt::Unchecked;
    if (box->checkState() == state)
        return;
    box->setCheckState(state);
}

void CheckBox::stateChangedByWidget()
{
    const int now = Value();
    if (now == m_lastValue)
        return;
    // Stored before the event, so that a handler which sets Value again is compared with the new
    // state.
    m_lastValue = now;
    raise(Click);
}

void CheckBox::setAlignment(int alignment)
{
    as<QCheckBox>()->setLayoutDirection(alignment == vbRightJustify ? Qt::RightToLeft : Qt::LeftToRight);
    m_alignment = alignment;
}

// Takes over the caption only; the tick of the other box stays behind. The other control must be a
// CheckBox, as the cast is unchecked.
void CheckBox::copyContent(const Control &other)
{
    const auto &o = static_cast<const CheckBox &>(other);
    setCaption(o.Caption());
}

} // namespace ui
