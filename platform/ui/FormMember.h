#pragma once

#include <QString>
#include <vector>

namespace ui {

class Control;
class Form;

/**
 * Anything that sits on a form under a name: controls, menu entries, timers, control arrays. A single
 * member (index -1) registers with its form when constructed; an element of a control array belongs to
 * its array instead. The form tells its members when its widgets go (unload), and any use of a member
 * first loads the form, as the system's code expects.
 */
class FormMember {
public:
    FormMember(Form *form, QString name, int index = -1);
    virtual ~FormMember();
    FormMember(const FormMember &) = delete;
    FormMember &operator=(const FormMember &) = delete;

    const QString &Name() const { return m_name; }
    // The element's index in its control array, or -1 for a single control.
    int Index() const { return m_index; }
    Form &Parent() const { return *m_form; }

    QString Tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }

    // Adds the controls this member stands for (itself, or an array's elements) in creation order.
    virtual void collectControls(std::vector<Control *> &out) { (void)out; }

protected:
    friend class Form;
    template <class T> friend class ControlArray;
    // The form is unloading: drop the widgets (they are destroyed with the form's window).
    virtual void release() = 0;
    // The form finished its Design(): design-time settings take effect (a timer starts).
    virtual void designed() {}
    // An element of a control array is unloaded at run time: destroy its widgets now.
    virtual void destroy() { release(); }
    // Loads the form when it is not loaded, so the widgets exist.
    void ensureLoaded() const;
    // True while the form builds its designed controls: writes then raise no events.
    bool designing() const;

    QString m_tag;

private:
    Form *m_form;
    QString m_name;
    int m_index;
};

} // namespace ui
