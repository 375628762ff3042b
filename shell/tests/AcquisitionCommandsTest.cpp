// The main window's commands on the acquisition window worked on: what an activated window switches
// on, File > Close, and the Help and About entries on an installation without help or web address.
#include "shell/tests/ShellFixture.h"

#include "activestate/clsActiveDetails.h"
#include "entry/frmAcq.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/Answerer.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/MsgBoxConstants.h"
#include "shell/frmAboutNew.h"
#include "shell/frmMDI.h"
#include "startup/modSetupGlobal.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using modSetupGlobal::objActiveDetails;
using pelmartest::TextMatcher;

namespace {

// Adds to the shell fixture a look at a toolbar button by its key and a way to give a stored
// acquisition a period.
class AcquisitionCommandsTest : public pelmartest::ShellTest {
protected:
    bool buttonEnabled(const char *key) { return frmMDI().tlbTop.Buttons(QLatin1String(key)).Enabled(); }
    void storePeriod(qint32 id)
    {
        // One row dated 2001 to 2011 is enough for an acquisition to count as having periods.
        objActiveDetails->dbMain.Execute(QStringLiteral("INSERT INTO tblAssetStatus (AcqID, lngChngNo, dtMin, dtMax, Business) "
                                                        "VALUES (%1, 1, #2001-05-01#, #2011-05-01#, True)")
                                             .arg(id));
    }
};

TEST_F(AcquisitionCommandsTest, AnActivatedWindowEnablesReplicateAndCloseWhichClosesItAsItsOwnCloseDoes)
{
    showMainWindow();
    // Both commands must start switched off, or finding them on after New would prove nothing.
    EXPECT_FALSE(buttonEnabled("Replicate"));
    EXPECT_FALSE(frmMDI().mnuClose.Enabled());
    frmMDI().mnuNew.trigger();
    // An assertion that ends the test, because the lines below use the active acquisition's
    // window.
    ASSERT_EQ(objActiveDetails->colAcq.size(), 1);
    EXPECT_TRUE(buttonEnabled("Replicate"));
    EXPECT_TRUE(frmMDI().mnuClose.Enabled());

    // Something typed: the close asks as the window's own close does, and Cancel keeps it.
    objActiveDetails->ActiveAcquisition()->txtDescription.setText(QStringLiteral("Half typed"));
    // The answer is queued before the command is triggered, since the box comes up inside trigger
    // and needs its answer there.
    env.answers()
        .expect(QStringLiteral("You will lose the data you have entered so far by closing this window, proceed?"), ui::vbCancel)
        .title(QStringLiteral("Close Disposal?"));
    frmMDI().mnuClose.trigger();
    EXPECT_EQ(objActiveDetails->colAcq.size(), 1);

    // The full wording was checked above, so its beginning is enough here.
    env.answers().expect(TextMatcher::startsWith(QStringLiteral("You will lose the data")), ui::vbOK);
    frmMDI().mnuClose.trigger();
    // Pending events are run first, so that whatever the close put off is done before the
    // collection is examined.
    QCoreApplication::processEvents();
    EXPECT_TRUE(objActiveDetails->colAcq.isEmpty());
    EXPECT_FALSE(buttonEnabled("Replicate"));
    EXPECT_FALSE(frmMDI().mnuClose.Enabled());
}

TEST_F(AcquisitionCommandsTest, ActivationGatesTheOptimiseButtonByTheWindowsPeriods)
{
    showMainWindow();
    const qint32 withPeriods = storeAcquisition(QStringLiteral("With periods"), QStringLiteral("Ann Smith"));
    storePeriod(withPeriods);
    const qint32 without = storeAcquisition(QStringLiteral("Without periods"), QStringLiteral("Ann Smith"));
    // Neither disposal date decides the optimise commands: the periods do.
    objActiveDetails->dbMain.Execute(QStringLiteral("UPDATE tblAcquisition SET dtDisposal = Null"));
    objActiveDetails->OpenAcquisition(QStringLiteral("With periods"));
    frmAcq &first = *objActiveDetails->ActiveAcquisition();
    objActiveDetails->OpenAcquisition(QStringLiteral("Without periods"));
    frmAcq &second = *objActiveDetails->ActiveAcquisition();
    // The second opening must have made a window of its own; with one window reused, the switching
    // below would test nothing.
    ASSERT_NE(&first, &second);
    ASSERT_EQ(objActiveDetails->ID(), without);

    first.DoActivation();
    EXPECT_TRUE(buttonEnabled("Optimise"));
    second.DoActivation();
    EXPECT_FALSE(buttonEnabled("Optimise"));
    // Going back to the first window shows that the button follows each activation in both
    // directions and does not stay off once it has been switched off.
    first.DoActivation();
    EXPECT_TRUE(buttonEnabled("Optimise"));
}

// Answers every box with OK and notes its text, and the Save button's state while the first box
// after the load's "acq loaded" is up.
class TraceAnswerer : public ui::Answerer {
public:
    // Takes the place of the installed answerer and remembers it; the destructor puts it back. An
    // object must therefore end before whatever it replaced does, which a local variable in a test
    // ensures.
    TraceAnswerer() { m_previous = ui::installAnswerer(this); }
    ~TraceAnswerer() override { ui::installAnswerer(m_previous); }
    int answerMessage(const ui::Prompt &prompt) override
    {
        // Tested before the new text is added, so last() is still the box before this one. Save is
        // thus read while the box that follows "acq loaded" is waiting for its answer.
        if (!texts.isEmpty() && texts.last() == QLatin1String("acq loaded"))
            saveEnabledAfterLoad = frmMDI().tlbTop.Buttons(QStringLiteral("Save")).Enabled();
        texts << prompt.text;
        return ui::vbOK;
    }
    // Requests other than message boxes get a plain refusal: no text, no page opened, no printer.
    QString answerText(const ui::Prompt &) override { return QString(); }
    bool openUrl(const QUrl &) override { return false; }
    bool hasDefaultPrinter() override { return false; }

    QStringList texts;
    bool saveEnabledAfterLoad = false;

private:
    ui::Answerer *m_previous = nullptr;
};

TEST_F(AcquisitionCommandsTest, AWindowSwitchesTheSaveButtonOnAsItLoads)
{
    showMainWindow();
    // Save has to be off beforehand, so that finding it on later is the work of the load.
    ASSERT_FALSE(buttonEnabled("Save"));
    store(QStringLiteral("Who"), QStringLiteral("Test"));
    TraceAnswerer traces;
    frmMDI().mnuNew.trigger();
    // Emptied before the first assertion that can leave the test, so that a failure does not keep
    // the setting in force.
    store(QStringLiteral("Who"), QString());
    const qsizetype load = traces.texts.indexOf(QStringLiteral("load"));
    ASSERT_GE(load, 0) << traces.texts.join(QLatin1Char(',')).toStdString();
    // value() gives an empty string past the end of the list, so a missing box fails the
    // comparison instead of reading out of range.
    EXPECT_EQ(traces.texts.value(load + 1), QStringLiteral("acq loaded"));
    EXPECT_TRUE(traces.saveEnabledAfterLoad);
}

TEST_F(AcquisitionCommandsTest, HelpWithoutAHelpFileSaysSo)
{
    showMainWindow();
    // Menu and toolbar are two ways to the same message, and each use needs an expectation of its
    // own.
    env.answers().expect(QStringLiteral("No help is installed for Pelmar."), ui::vbOK).icon(ui::vbInformation);
    frmMDI().mnuPelmarHelp.trigger();
    env.answers().expect(QStringLiteral("No help is installed for Pelmar."), ui::vbOK);
    frmMDI().tlbTop.Buttons(QStringLiteral("Help")).click();
    EXPECT_TRUE(env.answers().openedUrls().isEmpty());
}

TEST_F(AcquisitionCommandsTest, TheAboutBoxHidesTheWebLinkOfAnInstallationWithoutAnAddress)
{
    // Stored before the main window and the about box are created, so both start with the empty
    // address.
    settings::InstallationSettings(env.programFolder()).setMakerWebAddress(QString());
    showMainWindow();
    // The about box is modal, so its checks are queued in advance and run while it is up. Pressing
    // OK at the end lets trigger return. The visible version label shows that the web link is
    // hidden by itself and not along with everything else.
    modals.expect(QStringLiteral("frmAboutNew"), [](ui::Form &f) {
        auto &about = static_cast<class frmAboutNew &>(f);
        EXPECT_FALSE(about.lblWeb.Visible());
        EXPECT_TRUE(about.lblVersion.Visible());
        about.cmdOK.setValue(true);
    });
    frmMDI().mnuAbout.trigger();
    // Shows that the box did come up; otherwise the checks inside the handler would have been
    // skipped unnoticed.
    EXPECT_EQ(modals.pending(), 0);
}

} // namespace
