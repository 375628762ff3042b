#pragma once

#include <QMainWindow>

namespace ui {

class Form;

/**
 * The window of a loaded form. It passes the window's close, resize, activation and hide to its form,
 * and the Enter and Escape keys that no control took to the form's default and cancel buttons.
 */
class FormWindow : public QMainWindow {
public:
    explicit FormWindow(Form &form);

    // The form lets go of its window (it is being destroyed); events then reach nothing.
    void detach() { m_form = nullptr; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    Form *m_form;
};

} // namespace ui
