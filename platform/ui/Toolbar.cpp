/*
 * Builds a QToolBar whose buttons are QAction objects wrapped in ToolbarButton. AddButton creates
 * the wrapper and its action together and, except for separators, connects the action to
 * ButtonClick; after that, captions, images and states are passed on to the action. m_buttons owns
 * the wrappers in the order they were added, and lookups by key, ignoring case, or by 1-based
 * index go through it.
 */
#include "platform/ui/Toolbar.h"

#include "platform/basic/RuntimeError.h"

#include <QAction>
#include <QToolBar>

namespace ui {

int ToolbarButton::Index() const
{
    for (size_t i = 0; i < m_bar.m_buttons.size(); ++i)
        if (m_bar.m_buttons[i].get() == this)
            return static_cast<int>(i) + 1;
    // 0 lies outside the 1-based range and means the button is not in the list.
    return 0;
}

QString ToolbarButton::Caption() const { return m_action->text(); }
void ToolbarButton::setCaption(const QString &caption) { m_action->setText(caption); }
QString ToolbarButton::ToolTipText() const { return m_action->toolTip(); }
void ToolbarButton::setToolTipText(const QString &text) { m_action->setToolTip(text); }
bool ToolbarButton::Enabled() const { return m_enabled; }

void ToolbarButton::setEnabled(bool enabled)
{
    m_enabled = enabled;
    m_action->setEnabled(enabled);
}
bool ToolbarButton::Visible() const { return m_action->isVisible(); }
void ToolbarButton::setVisible(bool visible) { m_action->setVisible(visible); }
bool ToolbarButton::Value() const { return m_action->isChecked(); }
// setChecked does not emit triggered, so a state set by code raises no ButtonClick, whereas click
// does through trigger.
void ToolbarButton::setValue(bool pressed) { m_action->setChecked(pressed); }
void ToolbarButton::setImage(const QIcon &image) { m_action->setIcon(image); }

void ToolbarButton::click()
{
    if (m_enabled && m_action->isVisible() && !m_action->isSeparator())
        m_action->trigger();
}

Toolbar::Toolbar(Form *form, QString name, int index) : Control(form, std::move(name), index) {}

Toolbar::~Toolbar() = default;

QWidget *Toolbar::createWidget(QWidget *parent)
{
    auto *bar = new QToolBar(parent);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setIconSize(QSize(16, 16));
    return bar;
}

void Toolbar::release()
{
    Control::release();
    m_buttons.clear();
}

ToolbarButton &Toolbar::AddButton(const QString &key, const QString &caption, const QIcon &image, int style)
{
    auto *bar = as<QToolBar>();
    // The check comes before anything is created, so a refused key leaves the toolbar as it was.
    // "SAVE" clashes with "Save".
    if (!key.isEmpty())
        for (const auto &b : m_buttons)
            if (b->Key().compare(key, Qt::CaseInsensitive) == 0)
                throw vb::RuntimeError(35602, QStringLiteral("Key is not unique in collection"));
    auto *button = new ToolbarButton(*this, key, style);
    m_buttons.emplace_back(button);
    if (style == tbrSeparator) {
        button->m_action = bar->addSeparator();
        return *button;
    }
    button->m_action = bar->addAction(image, caption);
    button->m_action->setCheckable(style == tbrCheck || style == tbrButtonGroup);
    // The captured pointer stays valid as m_buttons grows, since the vector moves the unique_ptr
    // and not the button it owns. With bar as context, the connection ends when the tool bar is
    // destroyed.
    QObject::connect(button->m_action, &QAction::triggered, bar, [this, button] {
        if (ButtonClick && !designing())
            ButtonClick(*button);
    });
    return *button;
}

ToolbarButton &Toolbar::Buttons(const QString &key) const
{
    widget();
    for (const auto &b : m_buttons)
        if (b->Key().compare(key, Qt::CaseInsensitive) == 0)
            return *b;
    throw vb::RuntimeError(35601, QStringLiteral("Element not found"));
}

ToolbarButton &Toolbar::Buttons(int index) const
{
    widget();
    if (index < 1 || index > static_cast<int>(m_buttons.size()))
        throw vb::RuntimeError(35600, QStringLiteral("Index out of bounds"));
    // With three buttons, index 3 gives vector element 2, while 0 and 4 have already raised the
    // error.
    return *m_buttons[index - 1];
}

int Toolbar::ButtonCount() const
{
    widget();
    return static_cast<int>(m_buttons.size());
}

void Toolbar::setImageSize(int pixels)
{
    as<QToolBar>()->setIconSize(QSize(pixels, pixels));
}

void Toolbar::setTextBelowImages(bool below)
{
    as<QToolBar>()->setToolButtonStyle(below ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
}

} // namespace ui
