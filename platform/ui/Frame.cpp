/*
 * Shows a captioned group box whose border style lives in a field as well as in the widget, and
 * raises Click from mouse releases on the box itself.
 */
#include "platform/ui/Frame.h"

#include <QGroupBox>
#include <QMouseEvent>

namespace ui {

Frame::Frame(Form *form, QString name, int index) : Control(form, std::move(name), index) {}

QWidget *Frame::createWidget(QWidget *parent)
{
    auto *box = new QGroupBox(parent);
    box->setFlat(m_borderStyle == 0);
    return box;
}

void Frame::copyDesign(const Control &other)
{
    // Sets only the field, not a widget; createWidget() turns it into the flat look when it next
    // runs.
    m_borderStyle = static_cast<const Frame &>(other).m_borderStyle;
}

void Frame::release()
{
    Control::release();
    m_borderStyle = 1;
}

QString Frame::Caption() const
{
    return as<QGroupBox>()->title();
}

void Frame::setCaption(const QString &caption)
{
    as<QGroupBox>()->setTitle(caption);
}

void Frame::setBorderStyle(int style)
{
    as<QGroupBox>()->setFlat(style == 0);
    m_borderStyle = style;
}

bool Frame::filterEvent(QObject *watched, QEvent *event)
{
    // The base class handles the event before Click is raised, and its answer is what the caller
    // gets.
    const bool handled = Control::filterEvent(watched, event);
    if (event->type() == QEvent::MouseButtonRelease && watched == rawWidget()
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        raise(Click);
    return handled;
}

void Frame::copyContent(const Control &other)
{
    const auto &o = static_cast<const Frame &>(other);
    setCaption(o.Caption());
}

} // namespace ui
