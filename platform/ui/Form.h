#pragma once

#include "platform/ui/Container.h"
#include "platform/ui/FormWindow.h"
#include "platform/ui/UiConstants.h"

#include <QIcon>
#include <QMdiSubWindow>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class QEventLoop;

namespace ui {

class Control;
class FormMember;
class MdiForm;

/**
 * The base of every form. A form is a C++ object whose plain fields live as long as the object; its
 * window and controls exist while it is loaded. Any use of a member (Show, Caption, a control) loads it:
 * the window is built, Design() places the designed controls, then Form_Load runs. Unload runs
 * Form_QueryUnload and Form_Unload (either may refuse) and destroys the window and controls; the object
 * and its fields stay, and the next use loads it again.
 *
 *     class frmOpen : public ui::Form {
 *     public:
 *         frmOpen() : Form("frmOpen") { cmdOK.Click = [this] { cmdOK_Click(); }; }
 *         ui::CommandButton cmdOK{this, "cmdOK"};
 *     protected:
 *         void Design() override { setCaption("Open"); Move(0, 0, 4800, 3600); cmdOK.Create(*this, ...); }
 *         void Form_Load() override;
 *     };
 *
 * Show(vbModal) runs a nested event loop that ends when the form hides or unloads; a test reaches the
 * form through ModalHook. Errors of the handlers pass to the caller of the member that raised them.
 */
class Form : public Container {
public:
    explicit Form(QString name);
    ~Form() override;
    Form(const Form &) = delete;
    Form &operator=(const Form &) = delete;

    const QString &Name() const { return m_name; }

    // The VB Load statement: builds the form without showing it (nothing when already loaded).
    void Load();
    bool Loaded() const { return m_loaded; }
    // Shows the form; vbModal waits until it hides or unloads. Error 400 for a modal show of a form that
    // is already shown modeless.
    void Show(int modal = vbModeless);
    void Hide();
    // Unloads the form from code; returns false when Form_QueryUnload or Form_Unload refused.
    bool Unload();
    // True while the window is shown (without loading the form).
    bool Visible() const;
    void setVisible(bool visible);
    // True while shown modally.
    bool Modal() const { return m_modalDepth > 0; }

    QString Caption();
    void setCaption(const QString &caption);
    int WindowState();
    void setWindowState(int state);

    // Position and outer size of the window (an MDI child's sub-window), in twips.
    double Left();
    double Top();
    double Width();
    double Height();
    void setLeft(double twips);
    void setTop(double twips);
    void setWidth(double twips);
    void setHeight(double twips);
    void Move(double left, double top, double width = -1, double height = -1);
    // Size of the client area that holds the controls, in twips.
    double ScaleWidth();
    double ScaleHeight();

    bool Enabled();
    void setEnabled(bool enabled);
    std::int32_t BackColor();
    void setBackColor(std::int32_t colour);
    int MousePointer() const { return m_mousePointer; }
    void setMousePointer(int pointer);
    QIcon Icon() const { return m_icon; }
    void setIcon(const QIcon &icon);

    // The control that has the focus on this form, or null.
    Control *ActiveControl();
    void SetFocus();
    void Refresh();
    void ZOrder(int position = 0);

    // An MDI child lives in the MDI form's client area; set in the constructor of the form.
    bool MDIChild() const { return m_mdiChild; }
    // The form's handlers, and its activation, resizing and unloading, run under the form layer's
    // guard (EventGuard); set in the constructor of the form.
    bool GuardsHandlers() const { return m_guardsHandlers; }

    // The form's top-level window (the MDI child's own widget inside its sub-window); loads the form.
    QWidget *window();

    // Container: the form's client area.
    QWidget *containerWidget() override;

    // The form that is active among the program's own windows (not MDI children), or null.
    static Form *activeForm();

protected:
    // Builds the designed controls and sets the form's design properties; runs at every load,
    // before Form_Load. Property writes here raise no events.
    virtual void Design() {}
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    // Runs when the form itself takes the focus: on activation, when no control on it can.
    virtual void Form_GotFocus() {}
    virtual void Form_Resize() {}
    virtual void Form_QueryUnload(bool &Cancel, int UnloadMode) { (void)Cancel; (void)UnloadMode; }
    virtual void Form_Unload(bool &Cancel) { (void)Cancel; }

    void setMDIChild(bool child) { m_mdiChild = child; }
    void setGuardsHandlers(bool guards) { m_guardsHandlers = guards; }

    // Makes the form's window; MdiForm makes its own client area.
    virtual FormWindow *createWindow();
    // Colours the client area.
    virtual void applyBackColor(std::int32_t colour);
    // Runs the unload of the form (questions, Form_Unload, destruction); false when refused.
    virtual bool requestUnload(int mode);

    // Asks Form_QueryUnload; false when it refused.
    bool queryUnload(int mode);
    // Runs Form_Unload; false when it refused.
    bool unloadSteps();
    // Runs a step of the form's life cycle, under the guard when the form guards its handlers;
    // false when it failed and the error was shown.
    bool guardedStep(const QString &name, const std::function<void()> &step);
    // Destroys the window and the controls without asking; `now` deletes the widgets at once instead of
    // when the event loop next runs (the form object itself is going).
    void destroyWindow(bool now = false);

private:
    friend class FormMember;
    friend class FormWindow;
    friend class MdiForm;
    friend class Control;
    friend class Menu;

    void addMember(FormMember *member);
    void removeMember(FormMember *member);
    bool designing() const { return m_designing; }
    std::vector<Control *> controls();
    int nextTabIndex() { return m_tabCounter++; }
    void applyTabOrder();
    void showWindow();
    void bringToFront();
    bool pressButtonForKey(bool enter);
    QWidget *frameWidget() const;

    void raiseActivate();
    void raiseDeactivate();
    void windowActivated();
    void windowResized();
    void windowHidden();
    void quitModalLoops();

    QString m_name;
    QPointer<FormWindow> m_window;
    QPointer<QMdiSubWindow> m_subWindow;
    std::vector<FormMember *> m_members;
    std::vector<QEventLoop *> m_modalLoops;
    QIcon m_icon;
    int m_mousePointer = 0;
    int m_modalDepth = 0;
    int m_tabCounter = 0;
    int m_resizeDepth = 0;
    bool m_loaded = false;
    bool m_loading = false;
    bool m_designing = false;
    bool m_unloading = false;
    bool m_mdiChild = false;
    bool m_guardsHandlers = false;
};

} // namespace ui
