#pragma once

namespace ui {

class Control;
class Form;

/**
 * The screen object: the program-wide mouse pointer, the twips per pixel of the screen, the screen's
 * size, and the active form and control.
 */
class Screen {
public:
    static int MousePointer();
    // vbHourglass shows the busy cursor over every window of the program; vbDefault restores it.
    static void setMousePointer(int pointer);
    static double TwipsPerPixelX();
    static double TwipsPerPixelY();
    static double Width();
    static double Height();
    // The active form: the active MDI child when the MDI form is active, else the active window's form.
    static Form *ActiveForm();
    static Control *ActiveControl();
};

// Lets pending window events run (repaints, timer ticks, clicks), then returns.
void DoEvents();

// Twips to pixels and back on the screen (1440 twips to the inch at the screen's logical resolution).
int twipsToPixelsX(double twips);
int twipsToPixelsY(double twips);
double pixelsToTwipsX(int pixels);
double pixelsToTwipsY(int pixels);

} // namespace ui
