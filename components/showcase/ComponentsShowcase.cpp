// Not a test: shows the three components in a small window and saves pictures of it for a person to
// look at. Run under a display (xvfb-run -a): ComponentsShowcase <folder>.
#include "components/datetext/DateText.h"
#include "components/filemenulist/FileMenuList.h"
#include "components/loaddata/LoadData.h"
#include "components/loaddata/frmLoad.h"

#include "platform/db/DBEngine.h"
#include "platform/files/Application.h"
#include "platform/settings/Locations.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ModalHook.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

namespace {

class frmShowcase : public ui::Form {
public:
    // Form's constructor cannot reach the Design override below, because this class is not yet
    // built while it runs. The code in main therefore touches the controls only after Show.
    frmShowcase() : Form(QStringLiteral("frmShowcase")) {}

    // These constructors take only the form and a name. Parent, position and starting properties
    // follow with the Create calls in Design, so a control is not ready for use before that.
    ui::Menu mnuFile{this, QStringLiteral("mnuFile")};
    ui::Menu mnuOpen{this, QStringLiteral("mnuOpen")};
    ui::Menu mnuDash2{this, QStringLiteral("mnuDash2")};
    ui::ControlArray<ui::Menu> mnuLast{this, QStringLiteral("mnuLast")};
    ui::Label lblAcq{this, QStringLiteral("lblAcq")};
    ui::Label lblDisp{this, QStringLiteral("lblDisp")};
    ui::Label lblPart{this, QStringLiteral("lblPart")};
    ui::Label lblOff{this, QStringLiteral("lblOff")};
    prjDateTB::DateText dtxAcquisition{this, QStringLiteral("dtxAcquisition")};
    prjDateTB::DateText dtxDisposal{this, QStringLiteral("dtxDisposal")};
    prjDateTB::DateText dtxPart{this, QStringLiteral("dtxPart")};
    prjDateTB::DateText dtxOff{this, QStringLiteral("dtxOff")};
    Tavry::FileMenuList tavryFile{this, QStringLiteral("tavryFile")};

protected:
    void Design() override
    {
        setCaption(QStringLiteral("Components"));
        Move(0, 0, 4200, 2400);
        // A menu is created before its entries, since mnuOpen, mnuDash2 and mnuLast take mnuFile
        // as their parent.
        mnuFile.Create(*this, QStringLiteral("&File"));
        mnuOpen.Create(mnuFile, QStringLiteral("&Open..."));
        mnuDash2.Create(mnuFile, QStringLiteral("-"));
        // Only element 0 of the array is made here, with no caption. InitialiseMenu later receives
        // the whole array to hold the names of recent files.
        mnuLast.Create(0, mnuFile, QString());
        tavryFile.Create({{"TrueFile", false}});
        const std::pair<ui::Label *, const char *> labels[] = {
            {&lblAcq, "Acquisition:"}, {&lblDisp, "Disposal:"}, {&lblPart, "Typing:"}, {&lblOff, "Disabled:"}};
        // The labels step down by 420 from 240 and sit 30 lower than the box beside them: 270,
        // 690, 1110, 1530 against boxes at 240, 660, 1080, 1500. The box positions are written out
        // below, so a change to the step must be repeated there.
        double top = 240;
        for (const auto &[label, caption] : labels) {
            label->Create(*this, 240, top + 30, 1300, 285);
            label->setCaption(QLatin1String(caption));
            top += 420;
        }
        dtxAcquisition.Create(*this, 1600, 240, 1290, 315, {{"Text", "06/04/1998"}});
        dtxDisposal.Create(*this, 1600, 660, 1290, 315, {{"DefaultSeperator", 45}, {"Text", "23-06-2010"}});
        dtxPart.Create(*this, 1600, 1080, 1290, 315);
        dtxOff.Create(*this, 1600, 1500, 1290, 315, {{"Text", "01/01/2051"}, {"Enabled", false}});
    }
};

bool save(QWidget *widget, const QString &path)
{
    // The picture format follows from the suffix of the path. A folder that does not exist makes
    // save return false; it is not created.
    const bool ok = widget->grab().save(path);
    std::printf("%s %s\n", ok ? "saved" : "FAILED", qPrintable(path));
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    // Holds the settings and the sample database, and is deleted when main returns. It is declared
    // before the form, so it outlives it.
    QTemporaryDir world;
    // Both folders are redirected before the form exists, so that settings looked up through
    // Locations stay inside the temporary folder.
    settings::Locations::setUserFolder(world.path() + QStringLiteral("/user"));
    settings::Locations::setMachineFolder(world.path() + QStringLiteral("/machine"));
    QDir().mkpath(world.path() + QStringLiteral("/user"));

    frmShowcase form;
    form.Show();
    form.tavryFile.InitialiseMenu(QStringLiteral("pelmar"), form.mnuLast);
    // With the limit of 20 set below, only the second name is too long: it has 38 characters, the
    // others 17 and 10.
    for (const char *name : {"Smith 2004 shares", "Brown: rental flat in Leeds, sold 2009", "Jones farm"})
        form.tavryFile.FileLoaded(QLatin1String(name));
    form.tavryFile.setMaxTextLength(20);
    form.dtxPart.SetFocus();
    // The keys go to the line edit inside the control, not to its outer widget. The text stops
    // partway through a date, so the picture shows an unfinished entry.
    QTest::keyClicks(form.dtxPart.widget()->findChild<QLineEdit *>(), QStringLiteral("1-3"));
    // Runs the event loop for a moment so that pending changes are handled before the picture is
    // taken.
    QTest::qWait(50);
    bool ok = save(form.window(), out + QStringLiteral("/components-window.png"));

    QMenu *file = form.mnuFile.menu();
    // Unlike exec, popup returns at once, which lets the next lines take the picture while the
    // menu is open. It expects screen coordinates, hence the mapping.
    file->popup(form.window()->mapToGlobal(QPoint(10, 30)));
    QTest::qWait(50);
    // The save stands before "&& ok" so that it still runs after an earlier failure, while the
    // result stays false.
    ok = save(file, out + QStringLiteral("/components-menu.png")) && ok;
    file->hide();

    db::Database database = db::DBEngine::CreateDatabase(world.path() + QStringLiteral("/Picker.mdb"));
    database.Execute(QStringLiteral("CREATE TABLE tblAcq (IDmain Long, File Text(50), ClientRef Text(20), Client Text(50))"));
    database.Execute(QStringLiteral("INSERT INTO tblAcq VALUES (1, 'Smith 2004 shares', 'SM1', 'J Smith')"));
    database.Execute(QStringLiteral("INSERT INTO tblAcq VALUES (2, 'Brown rental flat', 'BR7', 'A Brown')"));
    // The missing ClientRef puts a Null among the rows the picker has to show.
    database.Execute(QStringLiteral("INSERT INTO tblAcq VALUES (3, 'Jones farm', NULL, 'Jones & Co')"));
    db::Recordset rs = database.OpenRecordset(QStringLiteral("SELECT * FROM tblAcq"));
    Selvane::LoadData picker;
    picker.DisplayDebugElements();
    // Set before LoadRecords, which does not return while its dialog is open, so the dialog has to
    // be driven from here. The cast is unchecked and relies on frmLoad being the form handed in.
    // The lambda refers to locals of main and is cleared once LoadRecords is back.
    ui::ModalHook::set([&](ui::Form &f) {
        auto &dialog = static_cast<Selvane::frmLoad &>(f);
        QTest::keyClicks(dialog.txtSearch.widget(), QStringLiteral("b"));
        QTest::qWait(50);
        ok = save(dialog.window(), out + QStringLiteral("/components-picker.png")) && ok;
        // Ends the dialog through its cancel button, so that LoadRecords can return without a
        // choice.
        dialog.cmdCancel.setValue(true);
    });
    picker.LoadRecords(QStringLiteral("Delete Client"), rs, QStringLiteral("IDmain"), false, QStringLiteral("Pelmar Almont"));
    ui::ModalHook::clear();
    rs.Close();
    database.Close();
    form.Unload();
    // One failed save is enough for exit code 1.
    return ok ? 0 : 1;
}
