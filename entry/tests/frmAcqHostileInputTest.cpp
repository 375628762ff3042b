// Hostile texts typed into every amount, rate and date box of the acquisition window and its
// dialogs: each is taken or refused where it is typed, the program stays up and nothing stored changes.
#include "entry/tests/DialogsFixture.h"

#include "activestate/clsActiveDetails.h"
#include "entry/frmAssetStatus.h"
#include "entry/frmClaims.h"
#include "entry/frmEnhancement.h"
#include "platform/basic/Conversions.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Answerer.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/MsgBoxConstants.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

using namespace pelmartest;

namespace {

using EnhancementDialog = class frmEnhancement;
using ClaimsDialog = class frmClaims;
using AssetStatusDialog = class frmAssetStatus;

// Some entries differ only by the limit they pass: 1e39 is beyond a single (about 3.4e38) but fits
// a double, 1E400 is beyond both, and the 17 digits of 12345678901234567 are more than a double
// holds exactly. The Arabic-Indic and full-width texts count as digits to Unicode-aware tests such
// as QChar::isDigit, though they are not ASCII, while the Roman numeral does not.
const QStringList kHostile = {
    QStringLiteral("99999999999999999999999999"),
    QString(400, QLatin1Char('9')),
    QStringLiteral("1e39"),
    QStringLiteral("1E400"),
    QStringLiteral("-1e308"),
    QStringLiteral("-0"),
    QStringLiteral("12345678901234567"),
    QStringLiteral("\u0663\u0664\u0665"),         // Arabic-Indic digits
    QStringLiteral("\uFF11\uFF12\uFF13"),         // full-width digits
    QStringLiteral("\u216B"),                     // a Roman numeral
    QStringLiteral("abc"),
    QStringLiteral("'; DELETE FROM tblAcquisition; --"),
    QStringLiteral("\""),
    QString(),
    QStringLiteral("   "),
    QStringLiteral("31/02/2001"),
    QStringLiteral("00/00/0000"),
    QStringLiteral("NaN"),
    QStringLiteral("inf"),
    QStringLiteral("\u00A31,234.56"),
};

// Answers every box with its default button and notes it; the hostile texts may be refused in any
// words, but never by the error box of a handler that failed.
class AnyAnswer : public ui::Answerer {
public:
    // The replaced answerer is kept and put back by the destructor, so objects of this class must
    // be destroyed in the reverse order of their creation.
    AnyAnswer() { m_previous = ui::installAnswerer(this); }
    ~AnyAnswer() override { ui::installAnswerer(m_previous); }
    int answerMessage(const ui::Prompt &prompt) override
    {
        texts << prompt.text;
        const QList<int> answers = ui::answersOf(prompt.buttons);
        // defaultButton counts from 1: for Yes, No and Cancel with default 3 the answer is element
        // 2. A default outside the list falls back to the first button, since value() does not
        // assert on a bad index.
        return answers.value(prompt.defaultButton - 1, answers.value(0));
    }
    QString answerText(const ui::Prompt &) override { return QString(); }
    bool openUrl(const QUrl &) override { return false; }
    bool hasDefaultPrinter() override { return false; }

    // Gives the texts themselves rather than a flag, so that a failed comparison with an empty
    // list prints what the handlers said. The start is compared with case and spelling as written
    // here.
    QStringList failures() const
    {
        QStringList found;
        for (const QString &text : texts)
            if (text.startsWith(QLatin1String("Error occured in")))
                found << text;
        return found;
    }
    // Kept in the order asked, refusals included, so that a test can also look for one particular
    // message.
    QStringList texts;

private:
    // Not owned; held only to be installed again.
    ui::Answerer *m_previous = nullptr;
};

class frmAcqHostileInputTest : public DialogsTest {
protected:
    // The rows go in before a test opens the window on ID 1, so stored() has existing data whose
    // change it can detect.
    frmAcqHostileInputTest()
    {
        database().Execute(QStringLiteral("INSERT INTO tblAcquisition (ID, strSaveTitle, lngClientID, sngCost, sngDisposalValue, dtBusinessQual) "
                                          "VALUES (1, 'Stored', 1, 10000, 30000, 0)"));
        storeItem(1, "01/06/1999", 2500);
        storePeriod(1, 1, true, "01/01/1995", "01/03/2009");
        storeClaims(1, 0, 900);
    }

    // Every stored row of the acquisition, as text.
    QStringList stored()
    {
        // The queries have no WHERE clause, so a row added under another ID would show as a
        // difference too.
        QStringList rows;
        for (const char *sql : {"SELECT * FROM tblAcquisition", "SELECT * FROM tblClaims", "SELECT * FROM tblEnhancement",
                                "SELECT * FROM tblAssetStatus"}) {
            db::Recordset rs = database().OpenRecordset(QLatin1String(sql));
            while (!rs.EOF_()) {
                QStringList fields;
                for (int i = 0; i < rs.Fields().Count(); ++i) {
                    // Null is written as a word, which keeps a field that turned from Null into an
                    // empty string from looking unchanged.
                    const vb::Variant value = rs.Fields(i).Value();
                    fields << (value.isNull() ? QStringLiteral("Null") : vb::CStr(value));
                }
                rows << fields.join(QLatin1Char('|'));
                rs.MoveNext();
            }
            rs.Close();
        }
        return rows;
    }

    // Replaces what the box holds by the text, typed key by key, and leaves the box for `next`.
    static void typeOver(QWidget *edit, const QString &text, ui::Control &next)
    {
        // The keys are sent to the widget one at a time, so its key handling sees each character;
        // setting the text directly would bypass that. The old content is selected and deleted
        // first, otherwise the new text would be added to it.
        edit->setFocus(Qt::OtherFocusReason);
        settle();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        for (const QChar ch : text) {
            if (ch.unicode() < 128) {
                QTest::keyClick(edit, ch.toLatin1());
                continue;
            }
            // A key of another script, as an input method gives it.
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                // The line edit inserts the text the event carries, so the unknown key code does
                // not matter. sendEvent() delivers at once and takes no ownership, which lets the
                // event live on the stack.
                QKeyEvent key(type, Qt::Key_unknown, Qt::NoModifier, QString(ch));
                QApplication::sendEvent(edit, &key);
            }
        }
        // Moving the focus away is what makes the box judge its entry. A disabled or hidden target
        // cannot take the focus, so the move is then left out.
        if (next.widget()->isEnabled() && next.widget()->isVisible())
            next.SetFocus();
        settle();
    }
    // A composite control holds its line edit as a child, and that child receives the keys.
    // findChild() does not return the widget it is called on, so a plain edit box comes out
    // through the second branch.
    static QWidget *editOf(ui::Control &box)
    {
        auto *inner = box.widget()->findChild<QLineEdit *>();
        return inner ? static_cast<QWidget *>(inner) : box.widget();
    }
    static void typeEach(ui::Control &box, ui::Control &next)
    {
        for (const QString &text : kHostile) {
            // Cut to 40 characters, so that the 400 nines do not swamp a failure message.
            SCOPED_TRACE(box.Name().toStdString() + " <- " + text.left(40).toStdString());
            // Asked before each text, because an earlier text may have disabled the box. Returning
            // is silent: a box that is disabled from the start is passed over without a failure.
            if (!box.widget()->isEnabled())
                return;
            typeOver(editOf(box), text, next);
        }
    }

    // As a member of the derived fixture it is installed after the DialogsTest part is built and
    // removed before that part is destroyed. It is already in place when the constructor body
    // above runs.
    AnyAnswer answers;
};

TEST_F(frmAcqHostileInputTest, TheWindowsBoxesTakeOrRefuseEveryText)
{
    // Acquired before 1982, so that the 31 March 1982 value is open too.
    frmAcq &w = dated(1, "01/01/1980", "01/03/2003");
    // Taken once the window is open and dated, so that only what the typing does is compared.
    const QStringList before = stored();
    // Needed because typeEach() skips a disabled box, and the 1982 box would then go untested
    // without notice.
    ASSERT_TRUE(w.txt1982.Enabled());
    // The two date boxes come last: a date accepted there could close the 1982 box, which is
    // disabled for acquisitions from 31/03/1982.
    for (ui::Control *box : std::initializer_list<ui::Control *>{
             &w.txtProceeds, &w.txtDispIncidental, &w.txtAcqCost, &w.txtAcqIncidental, &w.txt1982, &w.txtLoses,
             &w.txtAnnualExemption, &w.txtRelief, &w.cmbTaxRate, &w.dtxAcquisition, &w.dtxDisposal})
        typeEach(*box, w.txtDescription);
    EXPECT_EQ(answers.failures(), QStringList());
    // Amounts beyond the pennies the window keeps, and rates beyond a single, are refused as typed.
    EXPECT_TRUE(answers.texts.contains(QStringLiteral("Please enter an amount of pounds up to 999,999,999,999.")));
    EXPECT_TRUE(answers.texts.contains(QStringLiteral("Please enter the tax rate as a percentage, such as 40.")));
    EXPECT_TRUE(w.Loaded());
    EXPECT_EQ(stored(), before);
}

TEST_F(frmAcqHostileInputTest, TheClaimsDialogsBoxesTakeOrRefuseEveryText)
{
    frmAcq &w = dated(1, "01/01/1995", "01/03/2009");
    const QStringList before = stored();
    withDialog<ClaimsDialog>(w.cmdClaims, [&](ClaimsDialog &d) {
        // A tick may open or close other boxes, so each one is checked just before it is ticked.
        for (ui::Control *tickBox : std::initializer_list<ui::Control *>{&d.chkS165, &d.chkRetRelief, &d.chkEntre})
            if (tickBox->Enabled())
                tick(*tickBox);
        for (ui::Control *box : std::initializer_list<ui::Control *>{&d.txtS165, &d.txtBprop[0], &d.txtRetRelief[0],
                                                                     &d.txtRetRelief[1], &d.txtBprop[2], &d.txtPrevReli,
                                                                     &d.txtGain, &d.dtxBusinessQualify})
            typeEach(*box, d.chkS165);
        // These two boxes get a round of their own after this tick, with chks152 taking the focus.
        tick(d.chks152);
        typeEach(d.txtS152, d.chks152);
        typeEach(d.txtBprop[1], d.chks152);
        d.Unload();
    });
    // Checked after the dialog has closed, so an error raised by closing it counts as well.
    EXPECT_EQ(answers.failures(), QStringList());
    EXPECT_TRUE(w.Loaded());
    EXPECT_EQ(stored(), before);
}

TEST_F(frmAcqHostileInputTest, TheEnhancementDialogsBoxesTakeOrRefuseEveryText)
{
    frmAcq &w = dated(1, "01/01/1995", "01/03/2009");
    const QStringList before = stored();
    withDialog<EnhancementDialog>(w.cmdEnhancementExp[0], [&](EnhancementDialog &d) {
        // cmdAdd only receives the focus and is not clicked, so no item is added on purpose.
        typeEach(d.txtEnhance, d.cmdAdd);
        typeEach(d.dtxEnhance, d.cmdAdd);
        d.Unload();
    });
    EXPECT_EQ(answers.failures(), QStringList());
    EXPECT_TRUE(w.Loaded());
    EXPECT_EQ(stored(), before);
}

TEST_F(frmAcqHostileInputTest, TheAssetStatusDialogsDateEditorTakesOrRefusesEveryText)
{
    frmAcq &w = dated(1, "01/01/1995", "01/03/2009");
    const QStringList before = stored();
    withDialog<AssetStatusDialog>(w.cmdAssetStatus, [&](AssetStatusDialog &d) {
        // Split the period, so that the end date of the first one is open to typing.
        click(d.cmdAdd[0]);
        // Counts the passes in which the editor opened. The comparison with the 20 texts below
        // keeps the `continue` from hiding an editor that stayed shut.
        int typed = 0;
        for (const QString &text : kHostile) {
            SCOPED_TRACE(text.left(40).toStdString());
            // Leaving the editor moves the focus to the grid, so the cell is clicked again for
            // each text.
            clickCell(d.flxStatus, 1, 1);
            if (!d.dtxDataEntry.Visible())
                continue;
            typeOver(editOf(d.dtxDataEntry), text, d.flxStatus);
            ++typed;
        }
        EXPECT_EQ(typed, kHostile.size());
        d.Unload();
    });
    EXPECT_EQ(answers.failures(), QStringList());
    EXPECT_TRUE(w.Loaded());
    EXPECT_EQ(stored(), before);
}

} // namespace
