#pragma once

#include "platform/ui/Container.h"
#include "platform/ui/FormMember.h"

#include <QPointer>
#include <QWidget>
#include <Qt>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QEvent;
class QFont;
class QKeyEvent;
class QObject;
class QPoint;

namespace ui {

class ControlBridge;

/**
 * The base of every visible control: a small object owning one Qt widget, with the members and events the
 * system's forms use. Positions and sizes are in twips. Events are plain callbacks the form binds to its
 * handlers (`txtProceeds.Change = [this] { txtProceeds_Change(); };`); a control raises them for the
 * user's actions and for writes of the program alike, and raises nothing while its form is being designed.
 *
 * Usage in a form: declare `ui::TextBox txtProceeds{this, "txtProceeds"};`, then in the form's Design()
 * `txtProceeds.Create(frDisposal, 1800, 600, 1335, 285);` and set its design properties.
 */
class Control : public FormMember {
public:
    Control(Form *form, QString name, int index = -1);
    ~Control() override;

    // Builds the widget inside `container` at the given twips rectangle. Called from the form's Design().
    void Create(Container &container, double left, double top, double width, double height);
    bool Created() const { return m_widget != nullptr; }
    Container *ContainerOf() const { return m_container; }

    bool Enabled() const;
    void setEnabled(bool enabled);
    bool Visible() const;
    void setVisible(bool visible);

    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void setLeft(double twips);
    void setTop(double twips);
    void setWidth(double twips);
    void setHeight(double twips);
    // Moves and sizes in one step; a negative width or height keeps that dimension.
    void Move(double left, double top, double width = -1, double height = -1);

    int TabIndex() const { return m_tabIndex; }
    void setTabIndex(int index);
    bool TabStop() const;
    void setTabStop(bool stop);

    QString ToolTipText() const;
    void setToolTipText(const QString &text);

    // Colours are OLE colour values (0x00BBGGRR, or 0x80000000 plus a system colour index).
    std::int32_t BackColor() const;
    void setBackColor(std::int32_t colour);
    std::int32_t ForeColor() const;
    void setForeColor(std::int32_t colour);

    bool FontBold() const;
    void setFontBold(bool bold);
    bool FontItalic() const;
    void setFontItalic(bool italic);
    bool FontUnderline() const;
    void setFontUnderline(bool underline);
    double FontSize() const;
    void setFontSize(double points);
    QString FontName() const;
    void setFontName(const QString &name);

    int MousePointer() const { return m_mousePointer; }
    void setMousePointer(int pointer);

    // Gives the control the focus. Error 5 when it is hidden or disabled, or its form is not shown.
    void SetFocus();
    // Repaints the control now.
    void Refresh();
    // 0 brings the control to the front of its container, 1 sends it to the back.
    void ZOrder(int position = 0);

    // The Qt widget (loads the form). For the layer and for tests that drive the widget as a user would.
    QWidget *widget() const;

    // Events. Key and mouse coordinates follow the system: KeyAscii and KeyCode by reference (0 swallows
    // the key), Shift as vbShiftMask/vbCtrlMask/vbAltMask, mouse X and Y in twips inside the control.
    std::function<void()> Click;
    std::function<void()> DblClick;
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;
    std::function<void(int &KeyAscii)> KeyPress;
    std::function<void(int &KeyCode, int Shift)> KeyDown;
    std::function<void(int &KeyCode, int Shift)> KeyUp;
    std::function<void(int Button, int Shift, float X, float Y)> MouseDown;
    std::function<void(int Button, int Shift, float X, float Y)> MouseUp;
    std::function<void(int Button, int Shift, float X, float Y)> MouseMove;
    // Raised when the focus is about to leave; Cancel = true keeps the focus here.
    std::function<void(bool &Cancel)> Validate;

    // Copies the design properties of `other` (an element of the same control array) and creates the
    // widget beside it, hidden, as Load of a control array element does.
    virtual void CreateLike(const Control &other);

    void collectControls(std::vector<Control *> &out) override { out.push_back(this); }

    // The control whose widget this is, or null.
    static Control *fromWidget(const QWidget *widget);

protected:
    friend class ControlBridge;
    friend class Form;

    // Makes the widget of this kind of control, parented to `parent`.
    virtual QWidget *createWidget(QWidget *parent) = 0;
    // Connects the widget's signals to the control's events. `bridge` lives as long as the widget.
    virtual void connectWidget(QObject *bridge) { (void)bridge; }
    // The widget that takes the focus and the keys (by default the widget itself).
    virtual QWidget *inputWidget() const;
    // The widget that takes the mouse (by default the widget itself; an item view's viewport).
    virtual QWidget *mouseWidget() const;
    bool overChildControl(const QPoint &at) const;
    // The size or font changed (an auto-sized label fits itself again).
    virtual void sized() {}
    // Copies the kind's own design settings from `other` (of the same kind) before CreateLike makes the
    // widget, and its caption or text after; the copy raises no events.
    virtual void copyDesign(const Control &other) { (void)other; }
    virtual void copyContent(const Control &other) { (void)other; }
    // Lets the control see the events of its widgets before the widget does; true swallows the event.
    virtual bool filterEvent(QObject *watched, QEvent *event);
    // Drops the widget; the form destroys it with its window. Kinds that keep state reset it here.
    void release() override;
    // Destroys the widget now (a control array element unloaded at run time).
    void destroy() override;

    // Raises an event unless the form is being designed (handlers see only the program's run time).
    // On a form that guards its handlers, the handler runs under the form layer's guard.
    template <class F, class... A> void raise(const F &event, A &&...args) const
    {
        if (!event || designing() || m_copying)
            return;
        if (guarded())
            runGuarded([&] { event(std::forward<A>(args)...); });
        else
            event(std::forward<A>(args)...);
    }
    bool guarded() const;
    void runGuarded(const std::function<void()> &handler) const;

    // Watches the events of a further part of the widget (a header of a grid) for filterEvent.
    void watch(QWidget *part);
    // The widget without loading the form (null when not created).
    QWidget *rawWidget() const { return m_widget; }
    // The widget cast to its kind; loads the form.
    template <class W> W *as() const { return static_cast<W *>(widget()); }

private:
    void applyFont(const std::function<void(QFont &)> &change);
    void focusIn();
    void focusOut(Qt::FocusReason reason);
    bool keyPressed(QObject *watched, QKeyEvent *key);

    QPointer<QWidget> m_widget;
    ControlBridge *m_bridge = nullptr;
    Container *m_container = nullptr;
    std::optional<std::int32_t> m_backColor;
    std::optional<std::int32_t> m_foreColor;
    int m_tabIndex = -1;
    int m_mousePointer = 0;
    bool m_resending = false;
    bool m_copying = false;
};

} // namespace ui
