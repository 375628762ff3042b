// One keystroke in the proceeds box of an acquisition window: the whole chain reruns into the
// result labels (indexation, taper relief of a mixed holding, claims, tax).
#include "activestate/clsActiveDetails.h"
#include "delivery/DeliveredDatabase.h"
#include "entry/frmAcq.h"
#include "platform/db/DBEngine.h"
#include "platform/settings/Locations.h"
#include "platform/ui/MdiForm.h"
#include "startup/modSetupGlobal.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const QString kPassword = QStringLiteral("benchmark-password");

// A program folder with its own delivered database, open in the active-details object, and a
// main window for the acquisition windows.
class World {
public:
    World()
    {
        settings::Locations::setUserFolder(dir.path() + QStringLiteral("/user"));
        const QString path = dir.path() + QStringLiteral("/Pelmar/Database/Pelmar.mdb");
        DeliveredDatabase::build(path, kPassword, QStringLiteral(PELMAR_SOURCE_DIR "/delivery/data"));
        db::Database database = db::DBEngine::OpenDatabase(path, false, false, DeliveredDatabase::connectString(kPassword));
        modSetupGlobal::UpdateDatabase(database);
        modSetupGlobal::objActiveDetails = std::make_shared<clsActiveDetails>();
        modSetupGlobal::objActiveDetails->dbMain = database;
        modSetupGlobal::objActiveDetails->strDatabasePath = path;
        modSetupGlobal::objActiveDetails->strDatabasePassword = kPassword;
        host.Show();
    }
    ~World()
    {
        modSetupGlobal::blnChangingDatabase = true;
        for (const auto &entry : modSetupGlobal::objActiveDetails->colAcq)
            entry.second->Unload();
        modSetupGlobal::objActiveDetails.reset();
    }

    // Opens a window for the ID with the dates and cost typed in.
    frmAcq &open(qint32 id, const QString &acquired, const QString &disposed)
    {
        auto window = std::make_shared<frmAcq>();
        modSetupGlobal::objActiveDetails->colAcq.append({QString::number(id), window});
        window->ChildLoadID(id);
        modSetupGlobal::objActiveDetails->AcquisitionFocusChange(id);
        window->cmbStatus.setListIndex(0);
        typeDate(window->dtxAcquisition, acquired);
        typeDate(window->dtxDisposal, disposed);
        type(window->txtAcqCost, QStringLiteral("10000"));
        type(window->txtAnnualExemption, QStringLiteral("7500"));
        type(window->txtProceeds, QStringLiteral("100000"));
        window->cmbTaxRate.setText(QStringLiteral("40"));
        window->txtProceeds.SetFocus();
        return *window;
    }

    void store(const QString &sql) { modSetupGlobal::objActiveDetails->dbMain.Execute(sql); }

private:
    static void type(ui::TextBox &box, const QString &text)
    {
        box.SetFocus();
        QTest::keyClicks(box.widget(), text);
    }

    static void typeDate(prjDateTB::DateText &box, const QString &text)
    {
        box.SetFocus();
        QTest::keyClicks(box.widget()->findChild<QLineEdit *>(), text);
    }

    QTemporaryDir dir;
    ui::MdiForm host{QStringLiteral("frmMDI")};
};

// Alternately types a digit at the end of the proceeds and takes it away again.
void keystrokes(benchmark::State &state, frmAcq &window)
{
    bool add = true;
    for (auto _ : state) {
        QTest::keyClick(window.txtProceeds.widget(), add ? Qt::Key_5 : Qt::Key_Backspace);
        add = !add;
    }
    benchmark::DoNotOptimize(window.lblPelmar[1].Caption());
}

void BM_ProceedsKeystrokeBefore2008(benchmark::State &state)
{
    World world;
    world.store(QStringLiteral("INSERT INTO tblEnhancement (AcqID, [Date], [Value]) VALUES (1, #1995-01-01#, 2000)"));
    world.store(QStringLiteral("INSERT INTO tblAssetStatus (AcqID, lngChngNo, dtMin, dtMax, Business) "
                               "VALUES (1, 1, #1990-06-15#, #1999-12-31#, False)"));
    world.store(QStringLiteral("INSERT INTO tblAssetStatus (AcqID, lngChngNo, dtMin, dtMax, Business) "
                               "VALUES (1, 2, #2000-01-01#, #2003-06-15#, True)"));
    frmAcq &window = world.open(1, QStringLiteral("15/06/1990"), QStringLiteral("15/06/2003"));
    keystrokes(state, window);
}
BENCHMARK(BM_ProceedsKeystrokeBefore2008)->Unit(benchmark::kMicrosecond);

void BM_ProceedsKeystrokeFrom2010(benchmark::State &state)
{
    World world;
    world.store(QStringLiteral("INSERT INTO tblAssetStatus (AcqID, lngChngNo, dtMin, dtMax, Business) "
                               "VALUES (1, 1, #2005-06-15#, #2011-06-15#, True)"));
    frmAcq &window = world.open(1, QStringLiteral("15/06/2005"), QStringLiteral("15/06/2011"));
    keystrokes(state, window);
}
BENCHMARK(BM_ProceedsKeystrokeFrom2010)->Unit(benchmark::kMicrosecond);

// The floor for a keystroke: a bare Qt line edit whose handler fills 20 labels with amounts.
void BM_BareLineEditTwentyLabels(benchmark::State &state)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new QLineEdit(&window);
    layout->addWidget(edit);
    QList<QLabel *> labels;
    for (int i = 0; i < 20; ++i) {
        labels.append(new QLabel(&window));
        layout->addWidget(labels.last());
    }
    const QLocale british(QLocale::English, QLocale::UnitedKingdom);
    QObject::connect(edit, &QLineEdit::textChanged, [&](const QString &text) {
        const double value = text.toDouble();
        for (int i = 0; i < labels.size(); ++i)
            labels[i]->setText(QStringLiteral("\u00a3") + british.toString(value * (i + 1) / 20, 'f', 0));
    });
    window.show();
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("100000"));
    bool add = true;
    for (auto _ : state) {
        QTest::keyClick(edit, add ? Qt::Key_5 : Qt::Key_Backspace);
        add = !add;
    }
    benchmark::DoNotOptimize(labels.last()->text());
}
BENCHMARK(BM_BareLineEditTwentyLabels)->Unit(benchmark::kMicrosecond);

// Binding a window to a stored acquisition: its loaders read the child rows through connections
// of their own (periods and items twice, claims three times, as binding and loading each load them).
void BM_BindWindow(benchmark::State &state)
{
    World world;
    world.store(QStringLiteral("INSERT INTO tblEnhancement (AcqID, [Date], [Value]) VALUES (1, #1995-01-01#, 2000)"));
    world.store(QStringLiteral("INSERT INTO tblAssetStatus (AcqID, lngChngNo, dtMin, dtMax, Business) "
                               "VALUES (1, 1, #1990-06-15#, #2003-06-15#, True)"));
    for (auto _ : state) {
        auto window = std::make_shared<frmAcq>();
        modSetupGlobal::objActiveDetails->colAcq.append({QStringLiteral("1"), window});
        window->ChildLoadID(1);
        state.PauseTiming();
        modSetupGlobal::blnChangingDatabase = true;
        modSetupGlobal::objActiveDetails->AcquisitionFocusChange(1);
        window->Unload();
        modSetupGlobal::blnChangingDatabase = false;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BindWindow)->Unit(benchmark::kMillisecond);

} // namespace
