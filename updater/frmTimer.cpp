/*
 * Closes its own window after one second: Design starts the 1000 ms timer, whose first tick calls
 * Unload.
 */
#include "updater/frmTimer.h"

frmTimer::frmTimer() : Form(QStringLiteral("frmTimer"))
{
    Timer1.Tick = [this] { Timer1_Timer(); };
}

void frmTimer::Design()
{
    setCaption(QStringLiteral("Completing Update...."));
    Move(0, 0, 4680, 3195);
    Timer1.setInterval(1000);
    Timer1.setEnabled(true);
}

void frmTimer::Timer1_Timer()
{
    Unload();
}
