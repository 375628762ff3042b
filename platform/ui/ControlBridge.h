#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

class QWidget;

namespace ui {

class Control;

/**
 * Lives beside a control's widget: watches the widget's events for the control, and is the context of
 * the widget's signal connections. When the form unloads, the control detaches from it, so that the
 * widgets, destroyed later, raise nothing.
 */
class ControlBridge : public QObject {
public:
    ControlBridge(Control *control, QWidget *widget);

    // Watches the events of `widget` (the control's widget or one of its parts).
    void watch(QWidget *widget);
    void detach();
    Control *control() const { return m_control; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Control *m_control;
    std::vector<QPointer<QWidget>> m_watched;
};

} // namespace ui
