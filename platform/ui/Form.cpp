/*
 * Drives a form through load, show, hide and unload, and translates between its Qt widgets and
 * VB-style values such as twips and state numbers. Load builds the window, lets Design fill it and
 * then runs Form_Load; members that need the window call Load first, so even a plain read may run
 * handlers. requestUnload asks the two unload handlers, then destroyWindow releases the members
 * and the widgets. The flags m_loading, m_designing and m_unloading keep re-entrant calls and
 * events out of a half-built or half-destroyed form. g_activeForm, shared by the forms, decides
 * when windowActivated raises activation and deactivation.
 */
#include "platform/ui/Form.h"

#include "platform/basic/RuntimeError.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Control.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/FormMember.h"
#include "platform/ui/FormWindow.h"
#include "platform/ui/Mapping.h"
#include "platform/ui/MdiForm.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/OleColor.h"
#include "platform/ui/Screen.h"

#include <QApplication>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>
#include <stdexcept>

namespace ui {

namespace {

// The form whose window is the program's active window (MDI children are tracked by their MDI form).
Form *g_activeForm = nullptr;

// Sets a flag for the life of a scope, whatever way the scope ends.
class FlagScope {
public:
    explicit FlagScope(bool &flag) : m_flag(flag) { m_flag = true; }
    // Clears the flag instead of restoring its earlier value, so two scopes on the same flag must
    // not overlap.
    ~FlagScope() { m_flag = false; }

private:
    bool &m_flag;
};

} // namespace

Form::Form(QString name) : m_name(std::move(name)) {}

Form::~Form()
{
    // No handler is asked here: the derived form is already destroyed, so its Form_QueryUnload and
    // Form_Unload can no longer run.
    destroyWindow(true);
    if (g_activeForm == this)
        g_activeForm = nullptr;
}

void Form::addMember(FormMember *member)
{
    m_members.push_back(member);
}

void Form::removeMember(FormMember *member)
{
    m_members.erase(std::remove(m_members.begin(), m_members.end(), member), m_members.end());
}

std::vector<Control *> Form::controls()
{
    std::vector<Control *> out;
    for (FormMember *m : m_members)
        m->collectControls(out);
    return out;
}

Form *Form::activeForm()
{
    return g_activeForm;
}

FormWindow *Form::createWindow()
{
    auto *w = new FormWindow(*this);
    auto *client = new QWidget(w);
    client->setObjectName(QStringLiteral("client"));
    w->setCentralWidget(client);
    return w;
}

void Form::Load()
{
    // Design and Form_Load use members that call Load themselves; m_loading makes those inner
    // calls return at once.
    if (m_loaded || m_loading)
        return;
    FlagScope loading(m_loading);
    MdiForm *mdi = nullptr;
    if (m_mdiChild) {
        mdi = MdiForm::instance();
        if (!mdi)
            throw vb::RuntimeError(366, QStringLiteral("No MDI form available to load"));
        // The MDI form must have its window before this form can be added to it as a child.
        mdi->Load();
    }
    m_window = createWindow();
    if (!m_icon.isNull())
        m_window->setWindowIcon(m_icon);
    if (mdi)
        mdi->addChild(*this);
    // Set before Design so that the members it uses see a loaded form; m_designing holds back the
    // activate and resize events meanwhile.
    m_loaded = true;
    m_tabCounter = 0;
    {
        FlagScope designing(m_designing);
        Design();
    }
    // Walks a copy, so the loop stays valid if a member is added or removed during designed().
    for (FormMember *m : std::vector<FormMember *>(m_members))
        m->designed();
    // Needs the controls and the tab indexes that Design has set, and comes before Form_Load so
    // that the handler finds a finished form.
    applyTabOrder();
    Form_Load();
    // Form_Load may have unloaded the form, and then there is no window left to show.
    if (mdi && mdi->AutoShowChildren() && m_loaded)
        showWindow();
}

QWidget *Form::window()
{
    Load();
    return m_window;
}

QWidget *Form::containerWidget()
{
    Load();
    return m_window->centralWidget();
}

QWidget *Form::frameWidget() const
{
    if (m_subWindow)
        return m_subWindow;
    return m_window;
}

void Form::Show(int modal)
{
    Load();
    if (!m_loaded)
        return; // Form_Load unloaded the form again
    if (modal == vbModal) {
        if (Visible())
            throw vb::RuntimeError(400, QStringLiteral("Form already displayed; can't show modally"));
        if (m_mdiChild)
            throw vb::RuntimeError(400, QStringLiteral("Form already displayed; can't show modally"));
        // Flag and modality are set while the window is still hidden, because Qt applies a change
        // of modality only at the next show.
        m_window->setWindowFlag(Qt::Dialog, true);
        m_window->setWindowModality(Qt::ApplicationModal);
    }
    showWindow();
    if (modal != vbModal)
        return;
    ++m_modalDepth;
    // Undoes the modal state however this call ends, also by an exception. The window turns
    // non-modal only if it still exists and is hidden.
    struct DepthGuard {
        Form &f;
        ~DepthGuard()
        {
            --f.m_modalDepth;
            if (f.m_window && f.m_window->isHidden())
                f.m_window->setWindowModality(Qt::NonModal);
        }
    } guard{*this};
    // The user works the modal form: its handlers are guarded afresh.
    EventGuard::NestedLoop nested;
    // A true result means that the hook has played the user's part, so no event loop runs. It must
    // have hidden or unloaded the form by then; otherwise the form is unloaded and a logic_error
    // is thrown.
    if (ModalHook::run(*this)) {
        if (m_loaded && Visible()) {
            Unload();
            throw std::logic_error("the modal hook left the form open: " + m_name.toStdString());
        }
        return;
    }
    // A handler run by showWindow may already have hidden or unloaded the form. Its quit came
    // before the loop existed, so entering the loop now would wait with nothing to end it.
    if (!m_loaded || !Visible())
        return;
    QEventLoop loop;
    // Registered so that quitModalLoops, called on hide and on destruction, can end the wait.
    m_modalLoops.push_back(&loop);
    loop.exec(QEventLoop::DialogExec);
    m_modalLoops.erase(std::remove(m_modalLoops.begin(), m_modalLoops.end(), &loop), m_modalLoops.end());
}

void Form::showWindow()
{
    if (m_subWindow) {
        m_window->show();
        m_subWindow->show();
        if (QMdiArea *area = m_subWindow->mdiArea())
            area->setActiveSubWindow(m_subWindow);
        return;
    }
    m_window->show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        m_window->raise();
    bringToFront();
}

void Form::bringToFront()
{
    if (m_subWindow) {
        if (QMdiArea *area = m_subWindow->mdiArea())
            area->setActiveSubWindow(m_subWindow);
        if (MdiForm *mdi = MdiForm::instance())
            mdi->bringToFront();
        return;
    }
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal != m_window)
        return; // a modal form holds the program; this window cannot come forward
    m_window->activateWindow();
    // The activation is recorded at once, without waiting for the window system; a repeated call
    // for the same form stops at the g_activeForm test in windowActivated.
    QApplication::setActiveWindow(m_window);
    windowActivated();
}

void Form::Hide()
{
    // Hiding an unloaded form loads it, and so runs Form_Load, without showing it.
    Load();
    if (m_subWindow)
        m_subWindow->hide();
    m_window->hide();
    windowHidden();
}

bool Form::Visible() const
{
    if (!m_loaded || !m_window)
        return false;
    return !frameWidget()->isHidden() && !m_window->isHidden();
}

void Form::setVisible(bool visible)
{
    if (visible)
        Show();
    else
        Hide();
}

bool Form::Unload()
{
    return requestUnload(vbFormCode);
}

bool Form::requestUnload(int mode)
{
    // A form that is not loaded has nothing to refuse, so the request counts as done.
    if (!m_loaded)
        return true;
    if (m_unloading)
        return false;
    // The order matters: Form_Unload runs only after Form_QueryUnload has agreed, and the window
    // is destroyed only after both.
    if (!queryUnload(mode) || !unloadSteps())
        return false;
    destroyWindow();
    return true;
}

bool Form::queryUnload(int mode)
{
    bool cancel = false;
    // Under the guard a failed handler counts as a refusal; without it the error leaves this
    // method and the window stays as well.
    if (!guardedStep(QStringLiteral("Form_QueryUnload"), [&] { Form_QueryUnload(cancel, mode); }))
        cancel = true;
    return !cancel;
}

bool Form::unloadSteps()
{
    bool cancel = false;
    // A failing unload keeps the window and what it holds.
    if (!guardedStep(QStringLiteral("Form_Unload"), [&] { Form_Unload(cancel); }))
        cancel = true;
    return !cancel;
}

bool Form::guardedStep(const QString &name, const std::function<void()> &step)
{
    if (!m_guardsHandlers) {
        step();
        return true;
    }
    // The box names form and step: "frmOpen" and "Form_Resize" give "frmOpen.Form_Resize".
    return EventGuard::run(m_name + QLatin1Char('.') + name, step);
}

void Form::destroyWindow(bool now)
{
    if (!m_window && !m_loaded)
        return;
    // From here windowHidden, windowResized and the activation methods return early, so hiding and
    // releasing the widgets raises no handlers of this form.
    FlagScope unloading(m_unloading);
    quitModalLoops();
    if (g_activeForm == this)
        g_activeForm = nullptr;
    if (auto *mdi = dynamic_cast<MdiForm *>(this))
        for (Form *child : mdi->children())
            child->destroyWindow(now);
    MdiForm *mdi = m_mdiChild ? MdiForm::instance() : nullptr;
    // Read before removeChild, which takes this form out of the MDI form.
    const bool wasActiveChild = mdi && mdi->m_activeChild == this;
    if (mdi)
        mdi->removeChild(*this);
    // A copy, as release() runs member code that could change the list.
    const std::vector<FormMember *> members = m_members;
    for (FormMember *m : members)
        m->release();
    // The fields are cleared before the widgets go, so that code running during the teardown finds
    // the form unloaded; the locals keep the widgets reachable.
    FormWindow *w = m_window;
    QMdiSubWindow *sub = m_subWindow;
    m_window = nullptr;
    m_subWindow = nullptr;
    m_loaded = false;
    if (w)
        w->detach();
    QWidget *frame = sub ? static_cast<QWidget *>(sub) : w;
    if (frame) {
        frame->hide();
        // A handler of the form's own controls may be running: the widgets go when it has returned.
        if (now)
            delete frame;
        else
            frame->deleteLater();
    }
    if (wasActiveChild)
        mdi->activateAfterClose();
}

void Form::quitModalLoops()
{
    // The loops stay in the list; each Show removes its own once exec has returned.
    for (QEventLoop *loop : m_modalLoops)
        loop->quit();
}

void Form::raiseActivate()
{
    if (!m_loaded || m_designing || m_unloading)
        return;
    guardedStep(QStringLiteral("Form_Activate"), [this] { Form_Activate(); });
    // Form_Activate may have unloaded the form, which leaves no controls to look through.
    if (!m_loaded)
        return;
    // One visible, enabled control that accepts focus is enough to keep Form_GotFocus from
    // running.
    for (Control *c : controls())
        if (c->rawWidget() && c->rawWidget()->isVisible() && c->rawWidget()->isEnabled()
            && c->inputWidget()->focusPolicy() != Qt::NoFocus)
            return;
    Form_GotFocus();
}

void Form::raiseDeactivate()
{
    if (!m_loaded || m_designing || m_unloading)
        return;
    Form_Deactivate();
}

void Form::windowActivated()
{
    if (m_mdiChild || !m_loaded || m_unloading || g_activeForm == this)
        return;
    Form *previous = g_activeForm;
    // Switched before the handlers run, so Form_Deactivate of the previous form already sees this
    // one as activeForm().
    g_activeForm = this;
    if (previous)
        previous->raiseDeactivate();
    raiseActivate();
}

void Form::windowHidden()
{
    if (m_unloading)
        return;
    quitModalLoops();
    if (g_activeForm == this) {
        g_activeForm = nullptr;
        raiseDeactivate();
    }
}

void Form::windowResized()
{
    // A handler that sets the size runs Resize again, as the runtime does; a fault loop stops at 8.
    if (!m_loaded || m_designing || m_unloading || m_resizeDepth >= 8)
        return;
    // Both ways out lower the count again; otherwise errors that escape would add up and shut off
    // Form_Resize for good.
    ++m_resizeDepth;
    try {
        guardedStep(QStringLiteral("Form_Resize"), [this] { Form_Resize(); });
    } catch (...) {
        --m_resizeDepth;
        throw;
    }
    --m_resizeDepth;
}

QString Form::Caption()
{
    return window()->windowTitle();
}

void Form::setCaption(const QString &caption)
{
    window()->setWindowTitle(caption);
}

int Form::WindowState()
{
    Load();
    const Qt::WindowStates s = frameWidget()->windowState();
    // Tested first because Qt can hold both flags at once; a maximized window that was minimized
    // reports vbMinimized.
    if (s & Qt::WindowMinimized)
        return vbMinimized;
    if (s & Qt::WindowMaximized)
        return vbMaximized;
    return vbNormal;
}

void Form::setWindowState(int state)
{
    Load();
    QWidget *f = frameWidget();
    switch (state) {
    // Changes only the minimized and maximized bits, so the other window states are kept.
    case vbMinimized: f->setWindowState((f->windowState() & ~Qt::WindowMaximized) | Qt::WindowMinimized); break;
    case vbMaximized: f->setWindowState((f->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized); break;
    default: f->setWindowState(f->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized)); break;
    }
}

double Form::Left()
{
    Load();
    return pixelsToTwipsX(frameWidget()->x());
}

double Form::Top()
{
    Load();
    return pixelsToTwipsY(frameWidget()->y());
}

double Form::Width()
{
    Load();
    return pixelsToTwipsX(frameWidget()->width());
}

double Form::Height()
{
    Load();
    return pixelsToTwipsY(frameWidget()->height());
}

double Form::ScaleWidth()
{
    return pixelsToTwipsX(containerWidget()->width());
}

double Form::ScaleHeight()
{
    return pixelsToTwipsY(containerWidget()->height());
}

void Form::setLeft(double twips) { Move(twips, Top()); }
void Form::setTop(double twips) { Move(Left(), twips); }
void Form::setWidth(double twips) { Move(Left(), Top(), twips); }
void Form::setHeight(double twips) { Move(Left(), Top(), -1, twips); }

void Form::Move(double left, double top, double width, double height)
{
    Load();
    QWidget *f = frameWidget();
    f->move(twipsToPixelsX(left), twipsToPixelsY(top));
    // A negative size keeps the current one: setHeight(3600) passes width -1, so the width stays
    // and only the height changes.
    if (width >= 0 || height >= 0)
        f->resize(width < 0 ? f->width() : twipsToPixelsX(width), height < 0 ? f->height() : twipsToPixelsY(height));
}

bool Form::Enabled()
{
    return window()->isEnabled();
}

void Form::setEnabled(bool enabled)
{
    window()->setEnabled(enabled);
}

std::int32_t Form::BackColor()
{
    QWidget *client = containerWidget();
    return fromQColor(client->palette().color(QPalette::Window));
}

void Form::setBackColor(std::int32_t colour)
{
    Load();
    applyBackColor(colour);
}

void Form::applyBackColor(std::int32_t colour)
{
    QWidget *client = containerWidget();
    QPalette p = client->palette();
    p.setColor(QPalette::Window, toQColor(colour));
    client->setPalette(p);
    // A child widget does not fill itself with its Window colour by default, so the palette alone
    // would not show.
    client->setAutoFillBackground(true);
}

void Form::setMousePointer(int pointer)
{
    QWidget *w = window();
    m_mousePointer = pointer;
    if (pointer == vbDefault)
        w->unsetCursor();
    else
        w->setCursor(mapping::cursorShape(pointer));
}

void Form::setIcon(const QIcon &icon)
{
    // Does not load the form, unlike most setters: the icon is kept in the object and Load puts it
    // on each new window.
    m_icon = icon;
    if (m_window)
        m_window->setWindowIcon(icon);
}

Control *Form::ActiveControl()
{
    Load();
    // An MDI child is not a top-level window, so the application's focus is asked first. If that
    // lies outside the form, the widget that last had the focus within it is used.
    QWidget *focus = m_window->isWindow() ? m_window->focusWidget() : QApplication::focusWidget();
    if (!focus || !m_window->isAncestorOf(focus))
        focus = m_window->focusWidget();
    if (!focus || !m_window->isAncestorOf(focus))
        return nullptr;
    return Control::fromWidget(focus);
}

void Form::SetFocus()
{
    Load();
    // An unloaded form is loaded above but normally still hidden, so it ends in this error too.
    if (!Visible() || !m_window->isEnabled())
        throw vb::RuntimeError(vb::ErrInvalidCall, vb::RuntimeError::standardDescription(vb::ErrInvalidCall));
    bringToFront();
}

void Form::Refresh()
{
    window()->repaint();
}

void Form::ZOrder(int position)
{
    Load();
    if (position == 0)
        frameWidget()->raise();
    else
        frameWidget()->lower();
}

void Form::applyTabOrder()
{
    std::vector<Control *> list;
    for (Control *c : controls())
        if (c->rawWidget() && c->inputWidget()->focusPolicy() != Qt::NoFocus)
            list.push_back(c);
    // Stable, so controls with equal TabIndex keep their order from controls(). Indexes 2, 0, 1
    // become 0, 1, 2 and are linked in pairs, 0 to 1 and then 1 to 2.
    std::stable_sort(list.begin(), list.end(), [](Control *a, Control *b) { return a->TabIndex() < b->TabIndex(); });
    for (size_t i = 1; i < list.size(); ++i)
        QWidget::setTabOrder(list[i - 1]->inputWidget(), list[i]->inputWidget());
}

bool Form::pressButtonForKey(bool enter)
{
    // Enter on a focused button presses that button; otherwise the form's default (or cancel) button.
    if (enter)
        if (auto *focused = dynamic_cast<CommandButton *>(ActiveControl())) {
            focused->setValue(true);
            return true;
        }
    for (Control *c : controls()) {
        auto *button = dynamic_cast<CommandButton *>(c);
        if (!button || !c->rawWidget() || !c->rawWidget()->isVisible() || !c->rawWidget()->isEnabled())
            continue;
        // Enter looks for Default, the other key for Cancel; the first usable match in the order
        // of controls() wins.
        if (enter ? button->Default() : button->Cancel()) {
            button->setValue(true);
            return true;
        }
    }
    return false;
}

} // namespace ui
