#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Timer.h"

/**
 * The splash window, the program's first window. Its load step shows the product, its legal notice
 * and version, and runs the whole set-up: the check for a waiting update installer and
 * modSetupGlobal::SetupDetails. Once set-up has finished, the next tick of its 8000 ms timer or a
 * click on its picture opens the main window and closes the splash.
 *
 *     frmSplash().Show();   // loads it, which runs the set-up
 *
 * The load step reports errors by the standard error box; Abort leaves it, and the splash then never
 * hands over. The end of the run (a refused database, an update under way) passes to the caller.
 */
class frmSplash : public ui::Form {
public:
    frmSplash();
    ~frmSplash() override;

    // True once SetupDetails has returned.
    bool SetupFinished() const { return blnSetupFinished; }

    ui::PictureBox picSplash{this, "picSplash"};
    ui::Label Label1{this, "Label1"};
    ui::Label lblCopyright{this, "lblCopyright"};
    ui::Label lblVersion{this, "lblVersion"};
    ui::Timer Timer1{this, "Timer1"};

protected:
    void Design() override;
    void Form_Load() override;

private:
    void Timer1_Timer();
    void picSplash_Click();
    // Shows the main window and unloads the splash, once.
    void HandOver();
    // A numbered diagnostic box of the developer switch "Vista Test".
    void VistaPoint(int number);

    bool blnSetupFinished = false;
    bool blnVistaTest = false;
    bool blnHandingOver = false;
};

// The one splash window of the run.
class frmSplash &frmSplash();
