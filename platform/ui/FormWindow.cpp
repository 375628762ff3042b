#include "platform/ui/FormWindow.h"

#include "platform/ui/Form.h"

#include <QCloseEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLayout>
#include <QResizeEvent>

namespace ui {

namespace {

// The forms were laid out in twips for an 8 point sans-serif face; a larger desktop default
// would cut their captions short.
QFont designedFont()
{
    // The faces the forms name draw in the one they were measured against, not in a wider fallback.
    static const bool substituted = [] {
        for (const char *face : {"Tahoma", "MS Sans Serif", "Small Fonts", "Arial"})
            QFont::insertSubstitution(QLatin1String(face), QStringLiteral("Liberation Sans"));
        return true;
    }();
    (void)substituted;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}

} // namespace

FormWindow::FormWindow(Form &form) : m_form(&form)
{
    setObjectName(form.Name());
    setFont(designedFont());
}

void FormWindow::closeEvent(QCloseEvent *event)
{
    if (!m_form) {
        event->accept();
        return;
    }
    event->setAccepted(m_form->requestUnload(vbFormControlMenu));
}

void FormWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (m_form)
        m_form->windowResized();
    // A Resize handler that set another size (a minimum, as the acquisition window keeps) gets no
    // second resize while this one runs: the client area is laid out for the size now in force.
    if (size() != event->size() && layout())
        layout()->setGeometry(rect());
}

void FormWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (!m_form)
        return;
    if (event->type() == QEvent::ActivationChange && isWindow() && isActiveWindow())
        m_form->windowActivated();
}

void FormWindow::hideEvent(QHideEvent *event)
{
    QMainWindow::hideEvent(event);
    if (m_form && isWindow())
        m_form->windowHidden();
}

void FormWindow::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool escape = event->key() == Qt::Key_Escape;
    if (m_form && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && (enter || escape) && m_form->pressButtonForKey(enter)) {
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

} // namespace ui
