// Not a test: saves pictures of the main window with two acquisitions open, the splash and each
// dialog, on a test installation, so that a person can look at them:
//   SHELL_GALLERY=<folder> ShellGallery
#include "shell/tests/ShellFixture.h"

#include "activestate/clsActiveDetails.h"
#include "platform/ui/Screen.h"
#include "shell/frmAboutNew.h"
#include "shell/frmClients.h"
#include "shell/frmMDI.h"
#include "shell/frmOpen.h"
#include "shell/frmOptions.h"
#include "shell/frmSplash.h"
#include "startup/modSetupGlobal.h"

#include <QPixmap>

#include <gtest/gtest.h>

namespace {

class ShellGallery : public pelmartest::ShellTest {
protected:
    static void save(ui::Form &form, const char *name)
    {
        // Lets pending layout and paint events run first, so the picture shows the form in its
        // finished state.
        ui::DoEvents();
        form.window()->grab().save(qEnvironmentVariable("SHELL_GALLERY", QStringLiteral("/tmp")) + QLatin1Char('/')
                                   + QLatin1String(name) + QStringLiteral(".png"));
    }
};

TEST_F(ShellGallery, Pictures)
{
    frmSplash().Show();
    save(frmSplash(), "splash");
    // Queued before the splash is clicked, because that click leads on to the open dialog.
    modals.expect(QStringLiteral("frmOpen"), [](ui::Form &f) {
        save(f, "open-new");
        static_cast<class frmOpen &>(f).cmdCancel.setValue(true);
    });
    frmSplash().picSplash.Click();
    // Stored only now, since the start-up begun by the click has to open the database first. The
    // first picture of the dialog therefore precedes these rows and the second follows them.
    storeAcquisition(QStringLiteral("Shares in Acme plc"), QStringLiteral("Ann Smith"), "05/03/2011", "01/01/2011");
    storeAcquisition(QStringLiteral("Holiday cottage"), QStringLiteral("Bob Jones"), "01/02/2010", "15/06/2009");
    storeClient(QStringLiteral("Smith Family Trust"), QStringLiteral("SFT1"), false);

    modals.expect(QStringLiteral("frmOpen"), [](ui::Form &f) {
        save(f, "open-recent");
        auto &open = static_cast<class frmOpen &>(f);
        // Accepts whatever the dialog has selected by itself, which opens the first of the two
        // acquisition windows; mnuNew below adds the second.
        open.cmdOK.setValue(true);
    });
    frmMDI().mnuOpen.trigger();
    frmMDI().mnuNew.trigger();
    frmMDI().Arrange(ui::vbTileVertical);
    // No save is running: the status text and progress are set by hand so that the picture shows
    // them in use.
    frmMDI().lblStatus.setCaption(QStringLiteral("Saving claims data..."));
    frmMDI().pbStatus.setValue(45);
    save(frmMDI(), "main-two-acquisitions");
    frmMDI().lblStatus.setCaption(QString());

    // From here each dialog's action is queued just before the menu entry that opens it, and
    // closes the dialog after taking its picture.
    modals.expect(QStringLiteral("frmClients"), [](ui::Form &f) {
        save(f, "clients");
        static_cast<class frmClients &>(f).OK.setValue(true);
    });
    frmMDI().mnuEditClientDetails.trigger();
    modals.expect(QStringLiteral("frmOptions"), [](ui::Form &f) {
        save(f, "options");
        static_cast<class frmOptions &>(f).cmdCancel.setValue(true);
    });
    frmMDI().Options.trigger();
    modals.expect(QStringLiteral("frmAboutNew"), [](ui::Form &f) {
        save(f, "about");
        static_cast<class frmAboutNew &>(f).cmdOK.setValue(true);
    });
    frmMDI().mnuAbout.trigger();
}

} // namespace
