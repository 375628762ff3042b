/*
 * Opens the update folder chooser through the update check, works its controls as a user would and
 * compares the stored settings afterwards. The fixture fills two settings rows and runs the
 * start-up check once; choose() then hands the open window to a test's function, which must close
 * it. Results are read back from the database rather than from the window, so a test sees what was
 * really stored.
 */
#include "updater/clsUpdCheck.h"

#include "updater/frmTimer.h"
#include "updater/frmUpdate.h"
#include "updater/tests/UpdateFixture.h"

#include "platform/basic/Conversions.h"
#include "tests/support/CaptionFit.h"

#include <QDir>

namespace {

using pelmartest::TextMatcher;
using updatertest::kPassword;

/** The folder chooser as the options dialog opens it, after the start-up check. */
class frmUpdateTest : public updatertest::UpdateFixture {
protected:
    // The second row holds another folder, so that storing to every row can be told from storing
    // to the first. The check must run before SetUpdateFolder(), which takes no arguments of its
    // own. It gives 3 because the package folder has no program yet.
    frmUpdateTest()
    {
        writeSettings({{"Pelmar", updatesFolder(), "UpdateScript.xml", "UpdateDLLChecker"},
                       {"Pelmar", "/second/row/", "UpdateScript.xml", "UpdateDLLChecker"}});
        EXPECT_EQ(updCheck.CheckForUpdate(programFolderArg(), "Pelmar", "Pelmar", dbPath(), kPassword), 3);
    }

    // Opens the chooser; act runs on it once it is shown and must close it.
    void choose(const std::function<void(frmUpdate &)> &act)
    {
        // Set before the window opens, because the call below returns only once it is closed. The
        // hook refers to act by reference, and the cast holds only while the chooser is the form
        // being shown.
        ui::ModalHook::set([&](ui::Form &form) { act(static_cast<frmUpdate &>(form)); });
        updCheck.SetUpdateFolder();
    }

    // Gives one entry per settings row, and an empty list for an empty table; first() therefore
    // needs at least one row.
    QStringList storedFolders() const
    {
        db::Database dbMain = openMain();
        db::Recordset rs = dbMain.OpenRecordset(QStringLiteral("SELECT UPSUpdatePath FROM tblUpdateSettings"));
        QStringList folders;
        for (; !rs.EOF_(); rs.MoveNext())
            folders << vb::CStr(rs.Fields(0).Value());
        return folders;
    }

    clsUpdCheck updCheck;
};

TEST_F(frmUpdateTest, ShowsTheStoredFolderAndStoresATypedOneInEveryRow)
{
    const QString chosen = env.root() + "/Chosen";
    QDir().mkpath(chosen);
    QString shown, listed;
    choose([&](frmUpdate &form) {
        shown = form.txtdbPath.Text();
        listed = form.Dir1.Path();
        EXPECT_EQ(form.Caption(), "Update Folder Location");
        EXPECT_EQ(form.lblMsg.Caption(), "Select the updates folder.");
        // Typed without a closing slash and stored with one: ".../Chosen" becomes ".../Chosen/" in
        // both rows.
        form.txtdbPath.setText(chosen);
        // Setting the button's value to true acts as a click.
        form.cmdClose.setValue(true);
    });
    EXPECT_EQ(shown, updatesFolder());
    EXPECT_EQ(listed, package.folder());
    EXPECT_EQ(storedFolders(), QStringList({chosen + "/", chosen + "/"}));
}

TEST_F(frmUpdateTest, AFolderThatDoesNotExistIsMadeAndStoredOnlyWhenTheUserSaysYes)
{
    // This path already ends in a slash, and the stored text must not gain a second one.
    const QString wanted = env.root() + "/New Updates/";
    env.answers().expect("The folder does not exist would you like to create it ? ", ui::vbNo).title("Create Update folder");
    choose([&](frmUpdate &form) {
        form.txtdbPath.setText(wanted);
        form.cmdClose.setValue(true);
    });
    EXPECT_FALSE(QDir(wanted).exists());
    EXPECT_EQ(storedFolders().first(), updatesFolder());

    env.answers().expect("The folder does not exist would you like to create it ? ", ui::vbYes).buttons(ui::vbYesNo);
    choose([&](frmUpdate &form) {
        form.txtdbPath.setText(wanted);
        form.cmdClose.setValue(true);
    });
    EXPECT_TRUE(QDir(wanted).exists());
    EXPECT_EQ(storedFolders(), QStringList({wanted, wanted}));
}

TEST_F(frmUpdateTest, CancelStoresNothing)
{
    choose([&](frmUpdate &form) {
        // The root folder exists, so Cancel alone is what keeps it from being stored.
        form.txtdbPath.setText(env.root());
        form.cmdCancel.setValue(true);
    });
    EXPECT_EQ(storedFolders().first(), updatesFolder());
}

TEST_F(frmUpdateTest, AStoredFolderThatIsGoneIsShownWithoutAWord)
{
    QDir(package.folder()).removeRecursively();
    QString shown;
    choose([&](frmUpdate &form) {
        shown = form.txtdbPath.Text();
        form.Unload();
    });
    EXPECT_EQ(shown, updatesFolder());
}

TEST_F(frmUpdateTest, ClickingAFolderOrTheRootPutsItsPathInTheTextBox)
{
    QDir().mkpath(package.folder() + "/Inner");
    QStringList texts;
    choose([&](frmUpdate &form) {
        form.Dir1.setListIndex(0);
        texts << form.txtdbPath.Text();
        // In the folder list -1 is the current folder and each step down is one parent further up.
        // For "/a/b", with two slashes, the root is at -3: "/a/b", "/a", "/".
        const int rootIndex = -int(package.folder().count('/')) - 1;
        EXPECT_EQ(form.Dir1.List(rootIndex), "/");
        form.Dir1.setListIndex(rootIndex);
        texts << form.txtdbPath.Text();
        form.Drive1.setDrive("/");
        // Neither the two selections nor the drive change has moved the list away from the stored
        // folder; the selections changed the text box only.
        texts << form.Dir1.Path();
        form.Unload();
    });
    EXPECT_EQ(texts, QStringList({package.folder() + "/Inner/", "/", package.folder()}))
        << "the drive list stays on the drive of the stored folder";
}

TEST_F(frmUpdateTest, AnEmptySettingsTableIsReportedAndTheWindowStillOpens)
{
    db::Database dbMain = openMain();
    // Emptied only now, since the fixture's check has already run on the filled table. The
    // expected 3021 is the data access error for "no current record".
    dbMain.Execute(QStringLiteral("DELETE * FROM tblUpdateSettings"));
    dbMain.Close();
    env.answers()
        .expect(TextMatcher::matches(QRegularExpression("line 5 While searching for updates folder 3021$")), ui::vbOK)
        .title("Program update");
    // Without this flag the test would also pass if the window never opened.
    bool opened = false;
    choose([&](frmUpdate &form) {
        opened = true;
        form.Unload();
    });
    EXPECT_TRUE(opened);
}

TEST_F(frmUpdateTest, AnEmptyFolderCannotBeMadeAndIsReported)
{
    // Two dialogs come in this order: the question, answered with Yes, and then the report that
    // making the folder failed.
    env.answers().expect(TextMatcher::startsWith("The folder does not exist"), ui::vbYes);
    env.answers()
        .expect(TextMatcher::matches(QRegularExpression("^\\d+- .* Error with locating path to update folder $")), ui::vbOK)
        .title("Program Update");
    choose([&](frmUpdate &form) {
        form.txtdbPath.setText("");
        form.cmdClose.setValue(true);
    });
    EXPECT_EQ(storedFolders().first(), updatesFolder());
}

TEST_F(frmUpdateTest, EveryCaptionOfTheChooserAndTheCompletionWindowShowsWhole)
{
    choose([&](frmUpdate &form) {
        pelmartest::savePicture(form, "update-folder");
        EXPECT_EQ(pelmartest::captionsCutOff(form), QStringList());
        form.Unload();
    });
    // This window is loaded without going through the update check, so it has to be unloaded here
    // as well.
    frmTimer completion;
    completion.Load();
    pelmartest::savePicture(completion, "update-complete");
    EXPECT_EQ(pelmartest::captionsCutOff(completion), QStringList());
    completion.Unload();
}

} // namespace
