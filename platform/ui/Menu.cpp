/*
 * Wraps a Qt action, and a QMenu where the entry has one, behind a form member that one of three
 * creators builds and the properties then reach through action(). Each creator sets up the Qt
 * objects and the parent link, then calls build to connect the signal that runs Click. Qt parents
 * own those objects and may delete them first, so QPointers track them, and a null m_action means
 * that there is no entry.
 */
#include "platform/ui/Menu.h"

#include "platform/ui/Form.h"
#include "platform/ui/FormWindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <stdexcept>

namespace ui {

namespace {

const char *const kArrayProperty = "ui_menuarray";
const char *const kSeparator = "-";

// A caption of "-" makes the entry a plain separator line; styles draw a separator's text as a
// section label, so it carries none.
void showCaption(QAction *action, const QString &caption)
{
    const bool separator = caption == QLatin1String(kSeparator);
    action->setSeparator(separator);
    action->setText(separator ? QString() : caption);
}

} // namespace

Menu::Menu(Form *form, QString name, int index) : FormMember(form, std::move(name), index) {}

Menu::~Menu()
{
    // Qualified, since a virtual call in a destructor reaches no further than this class. It cuts
    // the connections whose lambdas hold this, because the Qt objects can outlive the Menu.
    Menu::release();
}

void Menu::Create(Form &form, const QString &caption)
{
    if (m_action)
        throw std::logic_error("menu created twice: " + Name().toStdString());
    auto *window = static_cast<QMainWindow *>(form.window());
    // Set before build, which chooses the signal to connect by this flag.
    m_onBar = true;
    m_menu = new QMenu(caption, window);
    m_action = m_menu->menuAction();
    window->menuBar()->addMenu(m_menu);
    build(caption);
}

void Menu::Create(Menu &parent, const QString &caption)
{
    if (m_action)
        throw std::logic_error("menu created twice: " + Name().toStdString());
    m_parentMenu = &parent;
    // Asking for the parent's menu turns a plain parent entry into a submenu when it gets its
    // first child.
    QMenu *in = parent.menu();
    m_action = new QAction(caption, in);
    in->addAction(m_action);
    build(caption);
}

void Menu::CreateLike(const Menu &other)
{
    if (!other.m_action)
        throw std::logic_error("menu array element made from an element that has no entry: " + Name().toStdString());
    m_parentMenu = other.m_parentMenu;
    QMenu *in = m_parentMenu ? m_parentMenu->menu() : nullptr;
    if (!in)
        throw std::logic_error("menu arrays on the menu bar are not supported: " + Name().toStdString());
    // After the array's last entry, so that entries follow in the order they were loaded.
    const QList<QAction *> actions = in->actions();
    // With entries Open, File(0), File(1), Exit and other = File(0), at goes from 1 to 2 and the
    // new action is inserted before Exit. If File(1) were last, the null position would append it.
    // The scan relies on the property that build sets on array elements.
    qsizetype at = actions.indexOf(other.m_action);
    while (at + 1 < actions.size() && actions[at + 1]->property(kArrayProperty).toString() == Name())
        ++at;
    // A separator's text is empty, so its "-" is put back for build to recognise.
    const QString caption = other.m_action->isSeparator() ? QString::fromLatin1(kSeparator) : other.m_action->text();
    m_action = new QAction(in);
    in->insertAction(at + 1 < actions.size() ? actions[at + 1] : nullptr, m_action);
    build(caption);
    m_enabled = other.m_enabled;
    m_action->setEnabled(m_enabled);
    // Checkable comes before checked, because only a checkable action can be checked.
    m_action->setCheckable(other.m_action->isCheckable());
    m_action->setChecked(other.m_action->isChecked());
    m_action->setVisible(other.m_action->isVisible());
    m_tag = other.m_tag;
}

void Menu::build(const QString &caption)
{
    showCaption(m_action, caption);
    if (Index() >= 0)
        m_action->setProperty(kArrayProperty, Name());
    if (m_onBar) {
        // A top menu opens rather than triggers, so its Click hangs on aboutToShow. Click is
        // tested when the signal fires, so a handler may be assigned after Create.
        QObject::connect(m_menu, &QMenu::aboutToShow, m_menu, [this] {
            if (Click && !designing())
                Click();
        });
        return;
    }
    QObject::connect(m_action, &QAction::triggered, m_action, [this] {
        if (Click && !designing())
            Click();
    });
}

QAction *Menu::action() const
{
    ensureLoaded();
    if (!m_action)
        throw std::logic_error("menu used before its form created it: " + Name().toStdString());
    return m_action;
}

QMenu *Menu::menu()
{
    QAction *a = action();
    if (!m_menu) {
        // The parent's QMenu owns the submenu and deletes it along with itself.
        QWidget *owner = m_parentMenu ? static_cast<QWidget *>(m_parentMenu->menu()) : nullptr;
        m_menu = new QMenu(a->text(), owner);
        a->setMenu(m_menu);
    }
    return m_menu;
}

QString Menu::Caption() const
{
    const QAction *a = action();
    return a->isSeparator() ? QString::fromLatin1(kSeparator) : a->text();
}

void Menu::setCaption(const QString &caption)
{
    QAction *a = action();
    showCaption(a, caption);
    if (m_menu)
        m_menu->setTitle(caption);
}

bool Menu::Enabled() const
{
    // Called only for its checks, so that reading an entry not yet created throws here as in the
    // other properties.
    action();
    return m_enabled;
}

void Menu::setEnabled(bool enabled)
{
    action()->setEnabled(enabled);
    m_enabled = enabled;
}
bool Menu::Visible() const { return action()->isVisible(); }
void Menu::setVisible(bool visible) { action()->setVisible(visible); }
bool Menu::Checked() const { return action()->isChecked(); }

void Menu::setChecked(bool checked)
{
    QAction *a = action();
    a->setCheckable(true);
    a->setChecked(checked);
}

void Menu::trigger()
{
    QAction *a = action();
    if (!m_enabled || !a->isVisible() || a->isSeparator())
        return;
    // A top menu has no triggered connection, so its Click is called directly.
    if (m_onBar) {
        if (Click)
            Click();
        return;
    }
    a->trigger();
}

void Menu::release()
{
    if (m_action)
        m_action->disconnect();
    if (m_menu)
        m_menu->disconnect();
    // Back to the state before Create, so that the creators' test for a second call passes again.
    m_action = nullptr;
    m_menu = nullptr;
    m_parentMenu = nullptr;
    m_onBar = false;
    m_enabled = true;
    m_tag.clear();
}

void Menu::destroy()
{
    QAction *a = m_action;
    QMenu *m = m_menu;
    release();
    delete m;
    delete a;
}

} // namespace ui
