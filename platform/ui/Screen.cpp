/*
 * Answers questions about the primary screen and the active form, sets the program-wide cursor and
 * pumps events. The size and conversion functions all rest on the screen's logical resolution,
 * which is asked for at each call and not cached. The mouse pointer is the one piece of state kept
 * here.
 */
#include "platform/ui/Screen.h"

#include "platform/ui/Control.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/Form.h"
#include "platform/ui/Mapping.h"
#include "platform/ui/MdiForm.h"
#include "platform/ui/UiConstants.h"

#include <QApplication>
#include <QScreen>
#include <cmath>

namespace ui {

namespace {

int g_mousePointer = vbDefault;

double dpiX()
{
    const QScreen *s = QGuiApplication::primaryScreen();
    // Without a screen 96 dots per inch are assumed, which makes 1440 / 96 = 15 twips to the
    // pixel.
    return s ? s->logicalDotsPerInchX() : 96.0;
}

double dpiY()
{
    const QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchY() : 96.0;
}

} // namespace

int Screen::MousePointer()
{
    return g_mousePointer;
}

void Screen::setMousePointer(int pointer)
{
    // Qt stacks override cursors, so the stack is emptied first; otherwise repeated writes would
    // pile up and vbDefault would uncover an older cursor.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    g_mousePointer = pointer;
    if (pointer != vbDefault)
        QApplication::setOverrideCursor(QCursor(mapping::cursorShape(pointer)));
}

double Screen::TwipsPerPixelX()
{
    return 1440.0 / dpiX();
}

double Screen::TwipsPerPixelY()
{
    return 1440.0 / dpiY();
}

double Screen::Width()
{
    const QScreen *s = QGuiApplication::primaryScreen();
    return s ? pixelsToTwipsX(s->geometry().width()) : 0;
}

double Screen::Height()
{
    const QScreen *s = QGuiApplication::primaryScreen();
    return s ? pixelsToTwipsY(s->geometry().height()) : 0;
}

Form *Screen::ActiveForm()
{
    Form *active = Form::activeForm();
    // An MDI form with no active child is itself the answer.
    if (auto *mdi = dynamic_cast<MdiForm *>(active))
        if (Form *child = mdi->ActiveForm())
            return child;
    return active;
}

Control *Screen::ActiveControl()
{
    Form *form = ActiveForm();
    return form ? form->ActiveControl() : nullptr;
}

void DoEvents()
{
    // What the user does meanwhile starts handlers of its own.
    EventGuard::NestedLoop nested;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

int twipsToPixelsX(double twips)
{
    // Rounds to the nearest pixel, so a round trip may shift: at 15 twips to the pixel, 1000 twips
    // become 67 pixels, and those give 1005.
    return static_cast<int>(std::lround(twips / Screen::TwipsPerPixelX()));
}

int twipsToPixelsY(double twips)
{
    return static_cast<int>(std::lround(twips / Screen::TwipsPerPixelY()));
}

double pixelsToTwipsX(int pixels)
{
    return pixels * Screen::TwipsPerPixelX();
}

double pixelsToTwipsY(int pixels)
{
    return pixels * Screen::TwipsPerPixelY();
}

} // namespace ui
