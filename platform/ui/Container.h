#pragma once

class QRect;
class QWidget;

namespace ui {

class Control;

/** What controls can be placed in: a form, a frame, a picture box. */
class Container {
public:
    virtual ~Container() = default;
    // The widget that holds the contained controls (loads the form when needed).
    virtual QWidget *containerWidget() = 0;
    // Places a new control's widget at `pixels` inside containerWidget(); an MDI form lines it up instead.
    virtual void adopt(Control &control, QWidget *widget, const QRect &pixels);
};

} // namespace ui
