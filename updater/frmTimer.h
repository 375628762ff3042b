#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/Timer.h"

/**
 * The completion window: "Completing Update...." for one second, then it closes itself. Shown
 * modally, it is the pause between two attempts at a rename that another process still blocks.
 */
class frmTimer : public ui::Form {
public:
    frmTimer();

    ui::Timer Timer1{this, "Timer1"};

protected:
    void Design() override;

private:
    void Timer1_Timer();
};
