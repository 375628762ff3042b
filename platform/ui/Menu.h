#pragma once

#include "platform/ui/FormMember.h"

#include <QPointer>
#include <functional>

class QAction;
class QMenu;

namespace ui {

/**
 * A menu entry: a top menu of the form's menu bar, an entry of a menu, or (with entries of its own) a
 * submenu. A caption of "-" makes a separator. Click runs when the entry is chosen, and for a top menu
 * or submenu when it opens. In a ControlArray, Load adds an entry after the array's last one.
 */
class Menu : public FormMember {
public:
    Menu(Form *form, QString name, int index = -1);
    ~Menu() override;

    // A top menu on the form's menu bar.
    void Create(Form &form, const QString &caption);
    // An entry of the menu `parent`.
    void Create(Menu &parent, const QString &caption);
    void CreateLike(const Menu &other);

    QString Caption() const;
    void setCaption(const QString &caption);
    bool Enabled() const;
    void setEnabled(bool enabled);
    bool Visible() const;
    void setVisible(bool visible);
    bool Checked() const;
    void setChecked(bool checked);

    // Chooses the entry as the user does.
    void trigger();
    // The entry's action and (for a menu with entries) its menu; for the layer and tests.
    QAction *action() const;
    QMenu *menu();

    std::function<void()> Click;

protected:
    void release() override;
    void destroy() override;

private:
    void build(const QString &caption);
    void placeAfter(QAction *before, QMenu *in, bool onBar);

    QPointer<QAction> m_action;
    QPointer<QMenu> m_menu;
    Menu *m_parentMenu = nullptr;
    bool m_onBar = false;
    bool m_enabled = true; // the action reports itself disabled while hidden
};

} // namespace ui
