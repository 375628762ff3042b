/*
 * Puts a form's button on top of a QPushButton: a press by the user and setValue(true) from code
 * end in the same Click event. The default and cancel flags are kept in the control, and
 * createWidget hands m_default to each new widget.
 */
#include "platform/ui/CommandButton.h"

#include "platform/basic/RuntimeError.h"

#include <QIcon>
#include <QImageReader>
#include <QPushButton>

namespace ui {

CommandButton::CommandButton(Form *form, QString name, int index) : Control(form, std::move(name), index) {}

QWidget *CommandButton::createWidget(QWidget *parent)
{
    auto *button = new QPushButton(parent);
    // Inside a dialog an auto-default button would take over Enter whenever it has the focus,
    // whatever m_default says.
    button->setAutoDefault(false);
    button->setDefault(m_default);
    return button;
}

void CommandButton::connectWidget(QObject *bridge)
{
    QObject::connect(as<QPushButton>(), &QPushButton::clicked, bridge, [this] { raise(Click); });
}

void CommandButton::copyDesign(const Control &other)
{
    const auto &o = static_cast<const CommandButton &>(other);
    m_default = false; // one default button on a form
    m_cancel = o.m_cancel;
}

void CommandButton::release()
{
    Control::release();
    m_default = false;
    m_cancel = false;
}

QString CommandButton::Caption() const
{
    return as<QPushButton>()->text();
}

void CommandButton::setCaption(const QString &caption)
{
    as<QPushButton>()->setText(caption);
}

void CommandButton::setDefault(bool isDefault)
{
    as<QPushButton>()->setDefault(isDefault);
    m_default = isDefault;
}

void CommandButton::setCancel(bool isCancel)
{
    // Loads the form first, since loading runs the design, which could overwrite a flag set before
    // it.
    widget();
    m_cancel = isCancel;
}

void CommandButton::setValue(bool value)
{
    widget();
    if (value)
        raise(Click);
}

void CommandButton::setPicture(const QString &path)
{
    auto *button = as<QPushButton>();
    if (path.isEmpty()) {
        button->setIcon(QIcon());
        return;
    }
    QImageReader reader(path);
    const QImage image = reader.read();
    // Checked before the button is touched, so a failed read keeps the old picture.
    if (image.isNull())
        throw vb::RuntimeError(vb::ErrFileNotFound, vb::RuntimeError::standardDescription(vb::ErrFileNotFound));
    button->setIcon(QIcon(QPixmap::fromImage(image)));
    button->setIconSize(image.size());
}

void CommandButton::copyContent(const Control &other)
{
    const auto &o = static_cast<const CommandButton &>(other);
    setCaption(o.Caption());
}

} // namespace ui
