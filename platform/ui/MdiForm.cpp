/*
 * Runs a main window whose child forms live as sub-windows of a QMdiArea, and keeps its own record
 * of which child is active. createWindow() builds the area between a top and a bottom strip for
 * aligned controls; addChild() then wraps a child's window in a sub-window and routes its close
 * box to the child's unload. Activation signals from the area pass through subWindowActivated(),
 * which turns them into deactivate and activate events on the forms. m_children and m_activeChild
 * are the shared state: closing, tiling back to an earlier child and the window list in the menu
 * depend on them.
 */
#include "platform/ui/MdiForm.h"

#include "platform/basic/RuntimeError.h"
#include "platform/ui/Control.h"
#include "platform/ui/FormWindow.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OleColor.h"
#include "platform/ui/PictureBox.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPixmap>
#include <QVBoxLayout>
#include <algorithm>

namespace ui {

namespace {

// Set by the constructor and cleared by the destructor; instance() hands it out.
MdiForm *g_instance = nullptr;

// Passes the close box of an MDI child's sub-window to the child's unload.
class SubWindowCloser : public QObject {
public:
    explicit SubWindowCloser(QObject *parent) : QObject(parent) {}
    // Must be set before the filter is installed, since calling an empty std::function throws.
    std::function<bool()> unload;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Close)
            return false;
        // The unload result decides whether the close is accepted. Returning true afterwards keeps
        // the event from the sub-window's own close handler.
        event->setAccepted(unload());
        return true;
    }
};

} // namespace

MdiForm::MdiForm(QString name) : Form(std::move(name))
{
    g_instance = this;
}

MdiForm::~MdiForm()
{
    // children() returns a copy, so the loop stays valid if m_children changes while windows are
    // destroyed.
    for (Form *child : children())
        child->destroyWindow(true);
    // The base class destroys the window once this part of the object is gone; the area's last
    // activation signals must not reach it then.
    if (m_area)
        QObject::disconnect(m_area, &QMdiArea::subWindowActivated, nullptr, nullptr);
    // Leaves the pointer alone if another MdiForm has taken it over since.
    if (g_instance == this)
        g_instance = nullptr;
}

MdiForm *MdiForm::instance()
{
    return g_instance;
}

FormWindow *MdiForm::createWindow()
{
    auto *w = new FormWindow(*this);
    auto *central = new QWidget(w);
    central->setObjectName(QStringLiteral("client"));
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_topArea = new QVBoxLayout;
    m_topArea->setSpacing(0);
    m_bottomArea = new QVBoxLayout;
    m_bottomArea->setSpacing(0);
    m_area = new QMdiArea(central);
    // A child larger than the client area, or than its tile, stays within reach, as on Windows.
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addLayout(m_topArea);
    // The stretch of 1 gives the area the spare height; the strips above and below take only what
    // their controls need.
    layout->addWidget(m_area, 1);
    layout->addLayout(m_bottomArea);
    w->setCentralWidget(central);
    // The window is the context object, so the connection ends when the window is destroyed.
    QObject::connect(m_area, &QMdiArea::subWindowActivated, w, [this](QMdiSubWindow *sub) { subWindowActivated(sub); });
    return w;
}

QWidget *MdiForm::containerWidget()
{
    return Form::containerWidget();
}

// m_area is filled by createWindow(), so the form is loaded before the pointer is read.
QMdiArea *MdiForm::mdiArea()
{
    Load();
    return m_area;
}

void MdiForm::adopt(Control &control, QWidget *widget, const QRect &pixels)
{
    // Only aligned controls sit on an MDI form: along the top unless they ask for the bottom.
    auto *picture = dynamic_cast<PictureBox *>(&control);
    const bool bottom = picture && picture->Align() == vbAlignBottom;
    // Position and width in `pixels` are ignored because the strip's layout sets them. The height
    // is raised to the widget's minimum if needed: 20 asked with a minimum hint of 26 gives 26.
    widget->setFixedHeight(std::max(pixels.height(), widget->minimumSizeHint().height()));
    (bottom ? m_bottomArea : m_topArea)->addWidget(widget);
}

void MdiForm::applyBackColor(std::int32_t colour)
{
    mdiArea()->setBackground(toQColor(colour));
}

void MdiForm::addChild(Form &child)
{
    Load();
    // Takes away the child's top-level window flags so that it can be embedded in a sub-window.
    child.m_window->setWindowFlags(Qt::Widget);
    QMdiSubWindow *sub = m_area->addSubWindow(child.m_window);
    // Closing must not delete the sub-window, as the child keeps a pointer to it in m_subWindow.
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    if (child.m_icon.isNull()) {
        // A form without an icon of its own shows none, rather than the toolkit's.
        QPixmap blank(16, 16);
        blank.fill(Qt::transparent);
        sub->setWindowIcon(QIcon(blank));
    }
    sub->hide();
    auto *closer = new SubWindowCloser(sub);
    // The child is captured by reference and so must outlive the closer, which belongs to the
    // sub-window.
    closer->unload = [&child] { return child.requestUnload(vbFormControlMenu); };
    sub->installEventFilter(closer);
    // From here on subWindowActivated() can match the sub-window to its form; an activation signal
    // sent earlier in this method finds no child and is ignored.
    child.m_subWindow = sub;
    m_children.push_back(&child);
}

// Clears m_activeChild without raising an event. activateAfterClose() does nothing while an active
// child is recorded, so this has to run first.
void MdiForm::removeChild(Form &child)
{
    m_children.erase(std::remove(m_children.begin(), m_children.end(), &child), m_children.end());
    if (m_activeChild == &child)
        m_activeChild = nullptr;
}

std::vector<Form *> MdiForm::children() const
{
    return m_children;
}

Form *MdiForm::ActiveForm()
{
    Load();
    return m_activeChild;
}

void MdiForm::subWindowActivated(QMdiSubWindow *sub)
{
    // The area reports no window while the main window itself is inactive (a dialog is up); the
    // child stays active for the program.
    if (!sub)
        return;
    Form *next = nullptr;
    for (Form *child : m_children)
        if (child->m_subWindow == sub)
            next = child;
    // A sub-window that belongs to no listed child, or a repeated signal for the active one,
    // raises no events.
    if (!next || next == m_activeChild)
        return;
    Form *previous = m_activeChild;
    // The record changes before either event is raised, so a handler that asks for ActiveForm()
    // already gets the new child, even in the deactivate event.
    m_activeChild = next;
    if (previous)
        previous->raiseDeactivate();
    next->raiseActivate();
}

void MdiForm::activateAfterClose()
{
    if (m_activeChild || !m_area)
        return;
    // The history lists the most recently activated window last, hence the walk from the end;
    // hidden children are passed over.
    const QList<QMdiSubWindow *> history = m_area->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = history.rbegin(); it != history.rend(); ++it)
        for (Form *child : m_children)
            if (child->m_subWindow == *it && child->Visible()) {
                m_area->setActiveSubWindow(*it);
                // If the area sent no activation signal for this window, the change is carried out
                // directly. If it did, m_activeChild is set already and the events are not raised
                // twice.
                if (!m_activeChild)
                    subWindowActivated(*it);
                return;
            }
}

// Asks everyone first and unloads afterwards, so a refusal during the queries leaves all windows
// open. A form that is not loaded counts as unloaded, and a second request during an unload is
// refused.
bool MdiForm::requestUnload(int mode)
{
    if (!Loaded())
        return true;
    if (m_unloading)
        return false;
    if (!queryUnload(mode))
        return false;
    // Works on a copy because children may leave m_children along the way; Loaded() is tested
    // again in each loop for the same reason.
    const std::vector<Form *> open = children();
    for (Form *child : open)
        if (child->Loaded() && !child->queryUnload(vbFormMDIForm))
            return false;
    for (Form *child : open) {
        if (!child->Loaded())
            continue;
        // A refusal here comes too late for the children before it: with A, B and C open and B
        // refusing, A is gone while B, C and the main window stay.
        if (!child->unloadSteps())
            return false;
        child->destroyWindow();
    }
    if (!unloadSteps())
        return false;
    destroyWindow();
    return true;
}

void MdiForm::Arrange(int arrangement)
{
    QMdiArea *area = mdiArea();
    if (arrangement == vbCascade) {
        area->cascadeSubWindows();
        return;
    }
    if (arrangement == vbArrangeIcons)
        return;
    // Hidden and minimised children get no tile and do not count towards the division of the
    // space.
    std::vector<QMdiSubWindow *> windows;
    for (QMdiSubWindow *sub : area->subWindowList(QMdiArea::CreationOrder))
        if (sub->isVisible() && !sub->isMinimized())
            windows.push_back(sub);
    if (windows.empty())
        return;
    const QRect space = area->viewport()->rect();
    const int n = static_cast<int>(windows.size());
    for (int i = 0; i < n; ++i) {
        // Takes a maximised window out of that state before its tile is set.
        windows[i]->showNormal();
        if (arrangement == vbTileHorizontal) {
            // Whole-number division: a height of 500 for 3 windows gives 166 each at 0, 166 and
            // 332, with 2 pixels left over at the bottom.
            const int h = space.height() / n;
            windows[i]->setGeometry(0, i * h, space.width(), h);
        } else {
            const int w = space.width() / n;
            windows[i]->setGeometry(i * w, 0, w, space.height());
        }
    }
}

void MdiForm::setWindowList(Menu &menu)
{
    m_windowList = &menu;
    // The list is rebuilt each time the menu is about to open, so captions, visibility and the
    // check mark are current.
    QObject::connect(menu.menu(), &QMenu::aboutToShow, menu.menu(), [this] { fillWindowList(); });
}

void MdiForm::fillWindowList()
{
    if (!m_windowList)
        return;
    QMenu *menu = m_windowList->menu();
    // Entries made by an earlier call carry this property and are deleted; the menu's other
    // actions are untouched. actions() returns its own list, so deleting during the loop is fine.
    for (QAction *a : menu->actions())
        if (a->property("ui_windowlist").toBool())
            delete a;
    std::vector<Form *> shown;
    for (Form *child : m_children)
        if (child->Visible())
            shown.push_back(child);
    // Without a visible child no separator is added either.
    if (shown.empty())
        return;
    QAction *separator = menu->addSeparator();
    separator->setProperty("ui_windowlist", true);
    int number = 1;
    for (Form *child : shown) {
        // The ampersand makes the number the access key: the first child, captioned Orders,
        // appears as "1 Orders".
        QAction *a = menu->addAction(QStringLiteral("&%1 %2").arg(number++).arg(child->Caption()));
        a->setProperty("ui_windowlist", true);
        a->setCheckable(true);
        a->setChecked(child == m_activeChild);
        QObject::connect(a, &QAction::triggered, a, [child] { child->bringToFront(); });
    }
}

} // namespace ui
