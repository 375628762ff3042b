#pragma once

#include "platform/ui/Form.h"

#include <QPointer>

class QMdiArea;
class QMdiSubWindow;
class QVBoxLayout;

namespace ui {

class Menu;

/**
 * The program's MDI main window (QMainWindow with a QMdiArea). Forms with MDIChild set live in its client
 * area and are shown there as soon as they load (AutoShowChildren); moving between children raises
 * Form_Deactivate on the one left and Form_Activate on the one reached. Closing it asks its own
 * Form_QueryUnload, then each child's (vbFormMDIForm); then each child unloads, and a child that refuses
 * stops the close. Picture boxes and toolbars placed on it lie along its top or bottom edge (Align).
 * There is one MDI form in a run.
 */
class MdiForm : public Form {
public:
    explicit MdiForm(QString name);
    ~MdiForm() override;

    // The active MDI child, or null.
    Form *ActiveForm();
    // Arranges the children: vbCascade, vbTileHorizontal (one above the other), vbTileVertical (side by side).
    void Arrange(int arrangement);
    // The menu at whose end the open children are listed, the active one checked.
    void setWindowList(Menu &menu);
    bool AutoShowChildren() const { return m_autoShowChildren; }
    void setAutoShowChildren(bool show) { m_autoShowChildren = show; }

    // The MDI child forms open now, in the order they were opened.
    std::vector<Form *> children() const;
    QMdiArea *mdiArea();

    // The program's MDI form, or null when none has been made.
    static MdiForm *instance();

    void adopt(Control &control, QWidget *widget, const QRect &pixels) override;
    QWidget *containerWidget() override;

protected:
    FormWindow *createWindow() override;
    void applyBackColor(std::int32_t colour) override;
    bool requestUnload(int mode) override;

private:
    friend class Form;

    void addChild(Form &child);
    void removeChild(Form &child);
    void subWindowActivated(QMdiSubWindow *window);
    // The active child has gone: the one used before it becomes active, as the window system does.
    void activateAfterClose();
    bool closeChildren(int mode);
    void fillWindowList();

    QPointer<QMdiArea> m_area;
    QPointer<QVBoxLayout> m_topArea;
    QPointer<QVBoxLayout> m_bottomArea;
    std::vector<Form *> m_children;
    Form *m_activeChild = nullptr;
    Menu *m_windowList = nullptr;
    bool m_autoShowChildren = true;
};

} // namespace ui
