/*
 * Ties a control object to one Qt widget and turns Qt's events into the control's callbacks.
 * Create makes the widget, stores a pointer back to the control on it and sets up a bridge to
 * watch it; filterEvent then sorts focus, key and mouse events and raises the matching callbacks.
 * Property access goes through widget(), which loads the form first. Release cuts these ties, so
 * the same object can be created again when the form loads again. Two pointers shared by all
 * controls follow the focus from one control to the next.
 */
#include "platform/ui/Control.h"

#include "platform/ui/EventGuard.h"

#include "platform/basic/RuntimeError.h"
#include "platform/ui/ControlBridge.h"
#include "platform/ui/Form.h"
#include "platform/ui/Mapping.h"
#include "platform/ui/OleColor.h"
#include "platform/ui/Screen.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <stdexcept>

namespace ui {

namespace {

const char *const kControlProperty = "ui_control";

// The control that raised GotFocus last and has not lost the focus since (inside the program).
Control *g_focused = nullptr;
// A control whose Validate kept the focus; the focus is on its way back to it.
Control *g_refocusing = nullptr;

bool passesFocusEvent(QEvent *event)
{
    const auto reason = static_cast<QFocusEvent *>(event)->reason();
    // A combo box's own list opening, or a menu, takes no focus from the system's point of view.
    return reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason;
}

} // namespace

Control::Control(Form *form, QString name, int index) : FormMember(form, std::move(name), index) {}

Control::~Control()
{
    // The derived part is already gone here, so an override of release in a derived kind does not
    // run; the qualified name makes that plain.
    Control::release();
}

void Control::Create(Container &container, double left, double top, double width, double height)
{
    // m_widget is a QPointer and turns null when Qt deletes the widget, so this stops a second
    // Create only while the first widget lives.
    if (m_widget)
        throw std::logic_error("control created twice: " + Name().toStdString());
    QWidget *parent = container.containerWidget();
    m_widget = createWidget(parent);
    m_widget->setProperty(kControlProperty, QVariant::fromValue(static_cast<void *>(this)));
    m_container = &container;
    m_bridge = new ControlBridge(this, m_widget);
    m_bridge->watch(m_widget);
    m_bridge->watch(inputWidget());
    m_bridge->watch(mouseWidget());
    // Controls hear the mouse pass over them with no button down, as they did on Windows.
    mouseWidget()->setMouseTracking(true);
    // Runs once m_bridge is set, so connectWidget may call watch() for further parts; on a first
    // Create, the same call from createWidget would do nothing.
    connectWidget(m_bridge);
    const QRect pixels(twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(width), twipsToPixelsY(height));
    container.adopt(*this, m_widget, pixels);
    m_tabIndex = Parent().nextTabIndex();
    // A child added to a parent that is already on screen stays hidden until it is shown
    // explicitly. Doing it last avoids showing it at a default position.
    m_widget->setVisible(true);
}

void Control::CreateLike(const Control &other)
{
    QWidget *o = other.rawWidget();
    if (!o || !other.m_container)
        throw std::logic_error("control array element made from an element that has no widget: " + Name().toStdString());
    // Must come before Create, because createWidget reads these settings, as CommandButton does
    // with m_default.
    copyDesign(other);
    Create(*other.m_container, other.Left(), other.Top(), other.Width(), other.Height());
    m_widget->setEnabled(o->isEnabled());
    m_widget->setFont(o->font());
    m_widget->setPalette(o->palette());
    m_widget->setAutoFillBackground(o->autoFillBackground());
    m_widget->setToolTip(o->toolTip());
    m_tag = other.m_tag;
    m_backColor = other.m_backColor;
    m_foreColor = other.m_foreColor;
    setMousePointer(other.m_mousePointer);
    // While this is set, raise() returns at once, so writing the caption or text causes no events.
    // The catch block clears it too, or a failed copy would leave the control silent.
    m_copying = true;
    try {
        copyContent(other);
    } catch (...) {
        m_copying = false;
        throw;
    }
    m_copying = false;
    // Undoes the show at the end of Create: a loaded element starts hidden.
    m_widget->setVisible(false);
}

Control *Control::fromWidget(const QWidget *widget)
{
    // Climbs from an inner part, such as a viewport, to the nearest widget that carries a control
    // pointer. The search ends at the window, so a separate window is not taken for part of a
    // control in its parent window.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const QVariant v = w->property(kControlProperty);
        if (v.isValid())
            return static_cast<Control *>(v.value<void *>());
        if (w->isWindow())
            break;
    }
    return nullptr;
}

QWidget *Control::widget() const
{
    ensureLoaded();
    if (!m_widget)
        throw std::logic_error("control used before its form created it: " + Name().toStdString());
    return m_widget;
}

void Control::watch(QWidget *part)
{
    if (m_bridge)
        m_bridge->watch(part);
}

QWidget *Control::inputWidget() const
{
    return m_widget;
}

QWidget *Control::mouseWidget() const
{
    return m_widget;
}

// A move over a control inside this one (a label in a frame) belongs to that control alone; Qt
// hands it on to the container when the inner widget ignores it.
bool Control::overChildControl(const QPoint &at) const
{
    // childAt gives the innermost child at the point. Climbing from there finds a nested control
    // even when the mouse is over one of its inner parts; parts without a control pointer count as
    // this control's own.
    QWidget *hit = mouseWidget()->childAt(at);
    for (; hit && hit != mouseWidget(); hit = hit->parentWidget())
        if (hit->property(kControlProperty).isValid())
            return true;
    return false;
}

void Control::release()
{
    // Both pointers must let go of this control before it can be destroyed. A g_refocusing left
    // behind would also silence focus events everywhere, since focusIn and focusOut return early
    // while it is set.
    if (g_focused == this)
        g_focused = nullptr;
    if (g_refocusing == this)
        g_refocusing = nullptr;
    if (m_bridge) {
        m_bridge->detach();
        m_bridge = nullptr;
    }
    if (m_widget) {
        // The widgets go with the form's window; from now on they must not reach this control.
        m_widget->blockSignals(true);
        for (QObject *child : m_widget->findChildren<QObject *>())
            child->blockSignals(true);
        m_widget->setProperty(kControlProperty, QVariant());
    }
    // Back to the state before Create, so the next load starts from the design and not from values
    // of the last run. The event callbacks stay bound.
    m_widget = nullptr;
    m_container = nullptr;
    m_tabIndex = -1;
    m_mousePointer = 0;
    m_backColor.reset();
    m_foreColor.reset();
    m_tag.clear();
}

void Control::destroy()
{
    // Kept aside because release() sets m_widget to null.
    QWidget *w = m_widget;
    release();
    if (w) {
        w->hide();
        // Deletion waits for the event loop, so Qt code still working on this widget further up
        // the call stack can finish.
        w->deleteLater();
    }
}

bool Control::Enabled() const
{
    // This attribute marks a widget disabled by its own setEnabled(false). isEnabled() would also
    // be false for an enabled control inside a disabled frame.
    return !widget()->testAttribute(Qt::WA_ForceDisabled);
}

void Control::setEnabled(bool enabled)
{
    widget()->setEnabled(enabled);
}

bool Control::Visible() const
{
    // isVisible() would be false for as long as the form itself is not shown; isHidden() tells the
    // control's own setting.
    return !widget()->isHidden();
}

void Control::setVisible(bool visible)
{
    widget()->setVisible(visible);
}

double Control::Left() const { return pixelsToTwipsX(widget()->x()); }
double Control::Top() const { return pixelsToTwipsY(widget()->y()); }
double Control::Width() const { return pixelsToTwipsX(widget()->width()); }
double Control::Height() const { return pixelsToTwipsY(widget()->height()); }
void Control::setLeft(double twips) { Move(twips, Top()); }
void Control::setTop(double twips) { Move(Left(), twips); }
void Control::setWidth(double twips) { Move(Left(), Top(), twips); }
void Control::setHeight(double twips) { Move(Left(), Top(), -1, twips); }

void Control::Move(double left, double top, double width, double height)
{
    QWidget *w = widget();
    // A kept dimension stays in pixels, so it is not rounded by a trip through twips. setHeight,
    // for example, passes -1 as width and changes the height alone.
    const int pw = width < 0 ? w->width() : twipsToPixelsX(width);
    const int ph = height < 0 ? w->height() : twipsToPixelsY(height);
    w->setGeometry(twipsToPixelsX(left), twipsToPixelsY(top), pw, ph);
    sized();
}

void Control::setTabIndex(int index)
{
    // Loads the form now, because Create assigns m_tabIndex and would overwrite an index set
    // earlier.
    widget();
    m_tabIndex = index;
    Parent().applyTabOrder();
}

bool Control::TabStop() const
{
    widget();
    // A bit test: StrongFocus (11) contains TabFocus (1), ClickFocus (2) does not.
    return inputWidget()->focusPolicy() & Qt::TabFocus;
}

void Control::setTabStop(bool stop)
{
    widget();
    QWidget *w = inputWidget();
    // A widget that takes no focus at all stays that way. With ClickFocus below, the control
    // leaves the tab order but can still be clicked into and passes the check in SetFocus.
    if (w->focusPolicy() == Qt::NoFocus)
        return;
    w->setFocusPolicy(stop ? Qt::StrongFocus : Qt::ClickFocus);
}

QString Control::ToolTipText() const
{
    return widget()->toolTip();
}

void Control::setToolTipText(const QString &text)
{
    widget()->setToolTip(text);
}

std::int32_t Control::BackColor() const
{
    QWidget *w = widget();
    // A colour set by the program is returned exactly as given, so a system colour index does not
    // come back as the RGB value it stands for.
    return m_backColor ? *m_backColor : fromQColor(w->palette().color(w->backgroundRole()));
}

void Control::setBackColor(std::int32_t colour)
{
    QWidget *w = widget();
    m_backColor = colour;
    QPalette p = w->palette();
    p.setColor(w->backgroundRole(), toQColor(colour));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

std::int32_t Control::ForeColor() const
{
    QWidget *w = widget();
    return m_foreColor ? *m_foreColor : fromQColor(w->palette().color(w->foregroundRole()));
}

void Control::setForeColor(std::int32_t colour)
{
    QWidget *w = widget();
    m_foreColor = colour;
    QPalette p = w->palette();
    p.setColor(w->foregroundRole(), toQColor(colour));
    w->setPalette(p);
}

void Control::applyFont(const std::function<void(QFont &)> &change)
{
    QWidget *w = widget();
    QFont f = w->font();
    change(f);
    w->setFont(f);
    sized();
}

bool Control::FontBold() const { return widget()->font().bold(); }
void Control::setFontBold(bool bold) { applyFont([bold](QFont &f) { f.setBold(bold); }); }
bool Control::FontItalic() const { return widget()->font().italic(); }
void Control::setFontItalic(bool italic) { applyFont([italic](QFont &f) { f.setItalic(italic); }); }
bool Control::FontUnderline() const { return widget()->font().underline(); }
void Control::setFontUnderline(bool underline) { applyFont([underline](QFont &f) { f.setUnderline(underline); }); }
double Control::FontSize() const { return widget()->font().pointSizeF(); }
void Control::setFontSize(double points) { applyFont([points](QFont &f) { f.setPointSizeF(points); }); }
QString Control::FontName() const { return widget()->font().family(); }
void Control::setFontName(const QString &name) { applyFont([name](QFont &f) { f.setFamily(name); }); }

void Control::setMousePointer(int pointer)
{
    QWidget *w = widget();
    m_mousePointer = pointer;
    // Without a cursor of its own the widget shows that of its parent.
    if (pointer == vbDefault)
        w->unsetCursor();
    else
        w->setCursor(mapping::cursorShape(pointer));
}

void Control::SetFocus()
{
    QWidget *w = widget();
    QWidget *input = inputWidget();
    Form &form = Parent();
    if (!form.Visible() || !w->isVisible() || !w->isEnabled() || input->focusPolicy() == Qt::NoFocus)
        throw vb::RuntimeError(vb::ErrInvalidCall, vb::RuntimeError::standardDescription(vb::ErrInvalidCall));
    // Comes before setFocus, because in an inactive window Qt merely remembers the focus widget
    // and sends no FocusIn until the window is activated.
    form.bringToFront();
    input->setFocus(Qt::OtherFocusReason);
}

void Control::Refresh()
{
    widget()->repaint();
}

void Control::ZOrder(int position)
{
    if (position == 0)
        widget()->raise();
    else
        widget()->lower();
}

// Returning false lets the widget handle the event as well. Of the events sorted here, only a key
// press can be swallowed.
bool Control::filterEvent(QObject *watched, QEvent *event)
{
    if (watched == inputWidget()) {
        switch (event->type()) {
        case QEvent::FocusIn:
            if (passesFocusEvent(event))
                focusIn();
            return false;
        case QEvent::FocusOut:
            if (passesFocusEvent(event))
                focusOut(static_cast<QFocusEvent *>(event)->reason());
            return false;
        case QEvent::KeyPress:
            return keyPressed(watched, static_cast<QKeyEvent *>(event));
        case QEvent::KeyRelease: {
            auto *key = static_cast<QKeyEvent *>(event);
            int code = mapping::keyCode(key);
            if (code && !m_resending)
                raise(KeyUp, code, mapping::shiftState(key->modifiers()));
            return false;
        }
        default:
            break;
        }
    }
    // Not an else branch: by default one widget takes both keys and mouse, and mouse events fall
    // through the first switch to here.
    if (watched == mouseWidget()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            const QPoint at = mouse->position().toPoint();
            const float x = static_cast<float>(pixelsToTwipsX(at.x()));
            const float y = static_cast<float>(pixelsToTwipsY(at.y()));
            const int shift = mapping::shiftState(mouse->modifiers());
            // Press and release report the one button that changed, a move reports the buttons
            // held down.
            if (event->type() == QEvent::MouseButtonPress)
                raise(MouseDown, mapping::mouseButton(mouse->button()), shift, x, y);
            else if (event->type() == QEvent::MouseButtonRelease)
                raise(MouseUp, mapping::mouseButton(mouse->button()), shift, x, y);
            else if (!overChildControl(at))
                raise(MouseMove, mapping::mouseButton(mouse->buttons()), shift, x, y);
            return false;
        }
        // Qt sends this in place of the second press, so a double click raises MouseDown once but
        // MouseUp twice.
        case QEvent::MouseButtonDblClick:
            raise(DblClick);
            return false;
        default:
            break;
        }
    }
    return false;
}

void Control::focusIn()
{
    if (g_refocusing) {
        // The focus passes through another control on its way back to the one whose Validate refused.
        if (g_refocusing != this)
            return;
        // The focus is back where it was refused to leave. No GotFocus follows, since g_focused
        // still names this control and LostFocus was never raised.
        g_refocusing = nullptr;
        return;
    }
    if (g_focused == this)
        return; // the window came back to the front; the control never lost the focus
    g_focused = this;
    raise(GotFocus);
}

void Control::focusOut(Qt::FocusReason reason)
{
    if (g_refocusing)
        return;
    // Another program took the focus: the control keeps it as far as the program is concerned.
    if (reason == Qt::ActiveWindowFocusReason && !QApplication::activeWindow())
        return;
    // A control that never became g_focused raises neither Validate nor LostFocus.
    if (g_focused != this)
        return;
    if (Validate && !designing()) {
        bool cancel = false;
        raise(Validate, cancel);
        if (cancel) {
            // Say A refuses to let the focus go to B. B's focusIn and its later focusOut both
            // return early while this is set, and A's focusIn clears it, so B raises no focus
            // events at all.
            g_refocusing = this;
            QPointer<QWidget> input = inputWidget();
            // Qt is still in the middle of the focus change, so taking it back waits for the event
            // loop. With the input widget as context, the timer is dropped if that widget is
            // destroyed first.
            QTimer::singleShot(0, input, [input] {
                if (input)
                    input->setFocus(Qt::OtherFocusReason);
            });
            return;
        }
    }
    // Cleared before the event, so a LostFocus handler that moves the focus itself cannot cause a
    // second LostFocus here.
    g_focused = nullptr;
    raise(LostFocus);
}

bool Control::guarded() const
{
    return Parent().GuardsHandlers();
}

void Control::runGuarded(const std::function<void()> &handler) const
{
    // Names the handler's source for the guard: element 2 of lblGain on frmMain becomes
    // "frmMain.lblGain(2)", while a negative index, meaning no array element, leaves out the
    // brackets.
    const QString name = Index() < 0 ? Name() : Name() + QLatin1Char('(') + QString::number(Index()) + QLatin1Char(')');
    EventGuard::run(Parent().Name() + QLatin1Char('.') + name, handler);
}

bool Control::keyPressed(QObject *watched, QKeyEvent *key)
{
    // A key sent again below passes through this filter once more; it must reach the widget
    // without raising KeyDown and KeyPress again.
    if (m_resending)
        return false;
    const int shift = mapping::shiftState(key->modifiers());
    int code = mapping::keyCode(key);
    if (code) {
        raise(KeyDown, code, shift);
        // A code set to 0 stops the key here only if it has no text, such as an arrow key. A
        // character key goes on to KeyPress, whose handler decides.
        if (code == 0 && key->text().isEmpty())
            return true;
    }
    const QString text = key->text();
    // Keys with no text or more than one character raise no KeyPress and go straight to the
    // widget.
    if (text.size() != 1)
        return false;
    const int ascii = text.at(0).unicode();
    // Tab moves the focus and Delete edits: neither makes a character for KeyPress.
    if (ascii == vbKeyTab || ascii == 0x7F || ascii == 0)
        return false;
    int keyAscii = ascii;
    raise(KeyPress, keyAscii);
    if (keyAscii == 0)
        return true;
    if (keyAscii != ascii) {
        // The handler changed the character: the widget gets the new one instead.
        QKeyEvent changed(QEvent::KeyPress, mapping::keyForAscii(keyAscii), key->modifiers(),
                          QString(QChar(keyAscii)), key->isAutoRepeat());
        // sendEvent returns after delivery, so the flag covers just this one event.
        m_resending = true;
        QCoreApplication::sendEvent(watched, &changed);
        m_resending = false;
        // The original key ends here. If a is typed (97) and the handler sets 65, the widget
        // receives only A.
        return true;
    }
    return false;
}

} // namespace ui
