// The main window and its dialogs as a user sees them on a standard desktop: every caption shows
// whole, and a new acquisition window's results can always be brought into view. With PELMAR_PICTURES
// set to a folder, each form is also saved there as a picture to look at.
#include "shell/tests/ShellFixture.h"

#include "entry/frmAcq.h"
#include "platform/ui/Screen.h"
#include "shell/frmMDI.h"
#include "shell/frmOpen.h"
#include "shell/frmSplash.h"
#include "tests/support/CaptionFit.h"

#include <QMdiArea>
#include <QScrollBar>

#include <gtest/gtest.h>

using pelmartest::savePicture;

namespace {

class ShellFormsLayoutTest : public pelmartest::ShellTest {
protected:
    // Opens the dialog with the menu entry and checks it while it is up.
    void check(ui::Menu &entry, const QString &name, const char *pictureName)
    {
        modals.expect(name, [pictureName](ui::Form &f) {
            savePicture(f, pictureName);
            EXPECT_EQ(pelmartest::captionsCutOff(f), QStringList());
            f.Unload();
        });
        entry.trigger();
    }

    // Starts the program as far as the main window, with the open dialog cancelled.
    void start()
    {
        frmSplash().Show();
        savePicture(frmSplash(), "splash");
        EXPECT_EQ(pelmartest::captionsCutOff(frmSplash()), QStringList());
        modals.expect(QStringLiteral("frmOpen"), [](ui::Form &f) {
            savePicture(f, "open");
            EXPECT_EQ(pelmartest::captionsCutOff(f), QStringList());
            static_cast<class frmOpen &>(f).cmdCancel.setValue(true);
        });
        frmSplash().picSplash.Click();
    }
};

TEST_F(ShellFormsLayoutTest, EveryCaptionOfTheMainWindowAndItsDialogsShowsWhole)
{
    start();
    frmMDI().mnuNew.trigger();
    savePicture(frmMDI(), "main");
    EXPECT_EQ(pelmartest::captionsCutOff(frmMDI()), QStringList());
    check(frmMDI().mnuEditClientDetails, QStringLiteral("frmClients"), "clients");
    check(frmMDI().Options, QStringLiteral("frmOptions"), "options");
    check(frmMDI().mnuAbout, QStringLiteral("frmAboutNew"), "about");
}

TEST_F(ShellFormsLayoutTest, TiledAcquisitionWindowsCanBeScrolledToTheirResults)
{
    start();
    frmMDI().Move(0, 0, 12000, 9000);
    frmMDI().mnuNew.trigger();
    frmMDI().mnuNew.trigger();
    frmMDI().mnuTileVert.trigger();
    ui::DoEvents();
    savePicture(frmMDI(), "main-tiled");
    QMdiArea *area = frmMDI().mdiArea();
    auto *active = dynamic_cast<frmAcq *>(frmMDI().ActiveForm());
    ASSERT_NE(active, nullptr);
    QWidget *calculations = active->frCalculations.widget();
    for (QScrollBar *bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
        bar->setValue(bar->maximum());
    ui::DoEvents();
    savePicture(frmMDI(), "main-tiled-scrolled");
    const QRect inArea(calculations->mapTo(area->viewport(), QPoint(0, 0)), calculations->size());
    EXPECT_TRUE(area->viewport()->rect().contains(QPoint(inArea.right(), inArea.bottom())))
        << inArea.right() << "," << inArea.bottom() << " outside " << area->viewport()->width() << "x"
        << area->viewport()->height();
}

} // namespace
