/*
 * Checks when forms load, show, activate, resize and unload, for ordinary windows, modal dialogs
 * and children of a main window. Test forms keep a list of their events, which is compared with
 * the expected order. Modal tests install a hook that Show calls in place of waiting for a user,
 * and the hook has to hide or unload the form before it returns. Loading runs the design step and
 * then the load step, and a form object can go through that more than once.
 */
#include "TestForms.h"

#include "platform/ui/CommandButton.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/MdiForm.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextBox.h"

#include "platform/basic/RuntimeError.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A dialog that exists once per run: its plain fields outlive its controls.
class frmOnce : public ui::Form {
public:
    frmOnce() : Form("frmOnce")
    {
        cmdOK.Click = [this] {
            // Copied before the unload, which takes the control's text away; the field is what the
            // next load starts from.
            strChosen = txtName.Text();
            Unload();
        };
    }

    ui::TextBox txtName{this, "txtName"};
    ui::CommandButton cmdOK{this, "cmdOK"};
    QString strChosen;
    int loads = 0;

protected:
    // Runs for every load and builds the controls afresh, while the handler attached in the
    // constructor stays.
    void Design() override
    {
        Move(0, 0, 4800, 2400);
        txtName.Create(*this, 120, 120, 3000, 300);
        cmdOK.Create(*this, 3300, 120, 1200, 400);
        cmdOK.setCaption("OK");
    }
    void Form_Load() override
    {
        ++loads;
        txtName.setText(strChosen); // the load step starts from the kept field
    }
};

class FormLifecycleTest : public ::testing::Test {
protected:
    // The hook and the registry are shared by the whole process, so whatever one test leaves there
    // would reach the next.
    void TearDown() override
    {
        ui::ModalHook::clear();
        ui::FormRegistry::resetAll();
    }
};

TEST_F(FormLifecycleTest, FirstUseOfAControlLoadsTheFormOnce)
{
    TestForm form;
    ui::TextBox txt{&form, "txt"};
    form.design = [&](TestForm &f) { txt.Create(f, 0, 0, 1000, 300); };
    EXPECT_FALSE(form.Loaded());
    // Using the control loads the form but does not show it. Show and Caption afterwards find it
    // loaded, so the load count stays at 1.
    txt.setText("x");
    EXPECT_TRUE(form.Loaded());
    EXPECT_FALSE(form.Visible());
    form.Show();
    form.Caption();
    EXPECT_EQ(form.loads, 1);
}

TEST_F(FormLifecycleTest, OncePerRunDialogKeepsItsFieldsAndLoadsAgain)
{
    frmOnce &dlg = ui::FormRegistry::instance<frmOnce>();
    // Show calls this once the dialog is up. The click runs the dialog's own handler, which keeps
    // the name and unloads, and so lets Show return.
    ui::ModalHook::set([](ui::Form &f) {
        auto &d = static_cast<frmOnce &>(f);
        QTest::keyClicks(d.txtName.widget(), "Smith");
        QTest::mouseClick(d.cmdOK.widget(), Qt::LeftButton);
    });
    dlg.Show(ui::vbModal);
    EXPECT_EQ(dlg.strChosen, "Smith");
    EXPECT_FALSE(dlg.Loaded());
    // Replaces the first hook for the second showing, which has to find the text put back from the
    // kept field.
    ui::ModalHook::set([](ui::Form &f) {
        auto &d = static_cast<frmOnce &>(f);
        EXPECT_EQ(d.txtName.Text(), "Smith") << "the load step ran again with the kept field";
        d.Unload();
    });
    dlg.Show(ui::vbModal);
    EXPECT_EQ(dlg.loads, 2);
    // Unloading did not remove the object from the registry; the same instance is handed out
    // again.
    EXPECT_EQ(&ui::FormRegistry::instance<frmOnce>(), &dlg);
}

TEST_F(FormLifecycleTest, ResetAllGivesFreshForms)
{
    ui::FormRegistry::instance<frmOnce>().strChosen = "kept";
    ui::FormRegistry::resetAll();
    // A new object, so the field is back at its initial empty value.
    EXPECT_EQ(ui::FormRegistry::instance<frmOnce>().strChosen, "");
}

TEST_F(FormLifecycleTest, QueryUnloadCanRefuseTheUsersCloseAndTheCodesUnload)
{
    TestForm form;
    bool refuse = true;
    form.onQueryUnload = [&](bool &Cancel, int) { Cancel = refuse; };
    form.Show();
    // Closing the window asks with reason 0 and calling Unload asks with 1. Both are refused here,
    // so the log gets no \"Unload\" until the third request.
    EXPECT_FALSE(form.window()->close());
    EXPECT_FALSE(form.Unload());
    EXPECT_TRUE(form.Visible());
    refuse = false;
    EXPECT_TRUE(form.Unload());
    EXPECT_FALSE(form.Loaded());
    EXPECT_EQ(form.events, (std::vector<QString>{"Load", "Activate", "QueryUnload 0", "QueryUnload 1",
                                                 "QueryUnload 1", "Unload"}));
}

TEST_F(FormLifecycleTest, FormUnloadCanRefuse)
{
    TestForm form;
    form.onUnload = [](bool &Cancel) { Cancel = true; };
    form.Show();
    EXPECT_FALSE(form.Unload());
    EXPECT_TRUE(form.Loaded());
    // The refusal has to be lifted or the form could not be unloaded.
    form.onUnload = nullptr;
    EXPECT_TRUE(form.Unload());
}

TEST_F(FormLifecycleTest, ModalShowReturnsWhenTheHookHidesTheForm)
{
    TestForm form;
    ui::TextBox txt{&form, "txt"};
    form.design = [&](TestForm &f) { txt.Create(f, 0, 0, 1000, 300); };
    std::vector<QString> seen;
    // Hiding is enough to end the modal wait. The form stays loaded, so the typed text can still
    // be read after Show returns.
    ui::ModalHook::set([&](ui::Form &f) {
        seen.push_back(f.Name());
        EXPECT_TRUE(f.Visible());
        EXPECT_TRUE(f.Modal());
        txt.setText("typed");
        f.Hide();
    });
    form.Show(ui::vbModal);
    EXPECT_EQ(seen, std::vector<QString>{"frmTest"});
    EXPECT_TRUE(form.Loaded()) << "Hide keeps the form loaded";
    EXPECT_EQ(txt.Text(), "typed");
    EXPECT_FALSE(form.Modal());
}

TEST_F(FormLifecycleTest, NestedModalFormsReachTheHookInTurn)
{
    TestForm outer(QStringLiteral("frmOuter"));
    TestForm inner(QStringLiteral("frmInner"));
    std::vector<QString> seen;
    ui::ModalHook::set([&](ui::Form &f) {
        seen.push_back(f.Name());
        // The same hook is called again for the inner form before this call has finished. The
        // inner form unloads first, its Show returns here, and then the outer one unloads.
        if (&f == &outer)
            inner.Show(ui::vbModal);
        f.Unload();
    });
    outer.Show(ui::vbModal);
    EXPECT_EQ(seen, (std::vector<QString>{"frmOuter", "frmInner"}));
}

TEST_F(FormLifecycleTest, AHookThatLeavesTheFormOpenFailsLoudly)
{
    TestForm form;
    // Does nothing, so the form is still open when the hook returns. Show reports that with an
    // exception instead of waiting, and unloads the form.
    ui::ModalHook::set([](ui::Form &) {});
    EXPECT_THROW(form.Show(ui::vbModal), std::logic_error);
    EXPECT_FALSE(form.Loaded());
}

TEST_F(FormLifecycleTest, ModalShowOfAShownFormIsError400)
{
    TestForm form;
    form.Show();
    try {
        // A form that is already visible cannot be shown again as modal; this raises error 400.
        form.Show(ui::vbModal);
        FAIL();
    } catch (const vb::RuntimeError &e) {
        EXPECT_EQ(e.number(), 400);
    }
}

TEST_F(FormLifecycleTest, ModalShowWithoutHookRunsANestedLoopUntilUnload)
{
    TestForm form;
    // Queued before Show, which blocks; the timer fires in the event loop that Show runs, and the
    // unload ends that loop.
    QTimer::singleShot(0, [&] { form.Unload(); });
    form.Show(ui::vbModal);
    EXPECT_FALSE(form.Loaded());
}

TEST_F(FormLifecycleTest, ActivationMovesBetweenTopLevelForms)
{
    TestForm a(QStringLiteral("frmA"));
    TestForm b(QStringLiteral("frmB"));
    a.Show();
    b.Show();
    // Showing the second form has already deactivated the first, so this gives the first its
    // second Activate and the other its Deactivate.
    a.SetFocus();
    EXPECT_EQ(a.events, (std::vector<QString>{"Load", "Activate", "Deactivate", "Activate"}));
    EXPECT_EQ(b.events, (std::vector<QString>{"Load", "Activate", "Deactivate"}));
    EXPECT_EQ(ui::Screen::ActiveForm(), &a);
}

TEST_F(FormLifecycleTest, ResizeRunsWhenTheSizeChanges)
{
    TestForm form;
    int resizes = 0;
    form.onResize = [&] {
        ++resizes;
        // Setting the width can raise Resize again from inside the handler. It settles because
        // 6000 is no longer below the limit.
        if (form.Width() < 6000)
            form.setWidth(6000); // the system's minimum-size rule
    };
    form.Show();
    // Showing may raise more than one Resize, so the later check compares with this count and not
    // with a fixed number.
    const int shown = resizes;
    EXPECT_GE(shown, 1);
    // Too narrow on purpose: the handler puts the width back to 6000.
    form.setWidth(3000);
    ui::DoEvents();
    EXPECT_GT(resizes, shown);
    EXPECT_DOUBLE_EQ(form.Width(), 6000);
}

// The main window with two acquisition-like children.
class MdiTest : public FormLifecycleTest {
protected:
    // Declared before the children, so it is destroyed after them.
    ui::MdiForm mdi{QStringLiteral("frmMDI")};
    TestForm first{QStringLiteral("frmAcq")};
    TestForm second{QStringLiteral("frmAcq")};

    void SetUp() override
    {
        // Done before any child is loaded, so that loading places it inside the main window.
        first.makeMdiChild();
        second.makeMdiChild();
        mdi.Show();
    }
    void TearDown() override { mdi.Unload(); }
};

TEST_F(MdiTest, LoadingAChildShowsAndActivatesIt)
{
    // For a child, Load alone shows and activates it, whereas an ordinary form stays hidden until
    // Show.
    first.Load();
    EXPECT_TRUE(first.Visible());
    EXPECT_EQ(mdi.ActiveForm(), &first);
    EXPECT_EQ(first.events, (std::vector<QString>{"Load", "Activate"}));
    // The child's window sits in a Qt subwindow frame, and that frame sits in the area's viewport,
    // hence two steps up.
    EXPECT_EQ(first.window()->parentWidget()->parentWidget(), mdi.mdiArea()->viewport());
}

TEST_F(MdiTest, MovingBetweenChildrenDeactivatesTheOneLeft)
{
    first.Load();
    second.Load();
    // Loading the second child deactivated the first; going back reverses that, and the screen and
    // the main window agree on which is active.
    first.SetFocus();
    EXPECT_EQ(first.events, (std::vector<QString>{"Load", "Activate", "Deactivate", "Activate"}));
    EXPECT_EQ(second.events, (std::vector<QString>{"Load", "Activate", "Deactivate"}));
    EXPECT_EQ(mdi.ActiveForm(), &first);
    EXPECT_EQ(ui::Screen::ActiveForm(), &first);
}

TEST_F(MdiTest, UnloadingTheActiveChildActivatesAnother)
{
    first.Load();
    second.Load();
    // The active child goes, so the remaining one gets another Activate without being asked for
    // focus.
    second.Unload();
    EXPECT_EQ(mdi.ActiveForm(), &first);
    EXPECT_EQ(first.events.back(), "Activate");
    EXPECT_EQ(mdi.children(), std::vector<ui::Form *>{&first});
}

TEST_F(MdiTest, ClosingTheMainWindowAsksEveryChildAndARefusalStopsIt)
{
    first.Load();
    second.Load();
    second.onUnload = [](bool &Cancel) { Cancel = true; };
    // The children are asked in the order they were loaded. The first agrees and unloads, the
    // second refuses, and the main window then stays open; nothing brings the first one back.
    EXPECT_FALSE(mdi.window()->close());
    EXPECT_TRUE(mdi.Loaded());
    EXPECT_FALSE(first.Loaded()) << "children before the refusing one have gone";
    EXPECT_TRUE(second.Loaded());
    // Reason 4 tells the child that the main window is closing, unlike the 0 and 1 of its own
    // close and unload.
    EXPECT_EQ(second.events, (std::vector<QString>{"Load", "Activate", "QueryUnload 4", "Unload"}));
    second.onUnload = nullptr;
    EXPECT_TRUE(mdi.Unload());
    EXPECT_FALSE(second.Loaded());
}

TEST_F(MdiTest, WindowListNamesTheOpenChildrenAndChecksTheActiveOne)
{
    ui::Menu mnuWindow{&mdi, "mnuWindow"};
    ui::Menu mnuCascade{&mdi, "mnuCascade"};
    mnuWindow.Create(mdi, "&Window");
    mnuCascade.Create(mnuWindow, "&Cascade");
    mdi.setWindowList(mnuWindow);
    first.Load();
    first.setCaption("Disposal (1)");
    second.Load();
    second.setCaption("Disposal (2)");
    QMenu *menu = mnuWindow.menu();
    // The menu is never opened on screen, so its signal is sent by hand to have the window entries
    // filled in from the current captions.
    emit menu->aboutToShow();
    QStringList entries;
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            entries << a->text() + (a->isChecked() ? " *" : "");
    EXPECT_EQ(entries, (QStringList{"&Cascade", "&1 Disposal (1)", "&2 Disposal (2) *"}));
    // Index 2 counts the separator that the loop left out: 0 is Cascade, 1 the separator and 2 the
    // first child.
    menu->actions().at(2)->trigger();
    EXPECT_EQ(mdi.ActiveForm(), &first);
}

TEST_F(MdiTest, ArrangeTilesAndCascades)
{
    first.Load();
    second.Load();
    // A fixed size leaves room for both tiles, whatever size the window opened with.
    mdi.window()->resize(800, 600);
    ui::DoEvents();
    mdi.Arrange(ui::vbTileVertical);
    // The position is that of the surrounding subwindow frame, which is what tiling moves.
    const QRect a = first.window()->parentWidget()->geometry();
    const QRect b = second.window()->parentWidget()->geometry();
    EXPECT_EQ(a.top(), b.top());
    EXPECT_LT(a.left(), b.left());
    // Vertical tiling puts the children side by side with equal tops; horizontal tiling stacks
    // them with equal left edges.
    mdi.Arrange(ui::vbTileHorizontal);
    EXPECT_EQ(first.window()->parentWidget()->geometry().left(), second.window()->parentWidget()->geometry().left());
    EXPECT_NE(first.window()->parentWidget()->geometry().top(), second.window()->parentWidget()->geometry().top());
}

TEST_F(MdiTest, AChildLargerThanTheClientAreaCanBeScrolledIntoView)
{
    // A child that keeps a minimum size larger than its tile, as the acquisition window does.
    first.onResize = [&] {
        if (first.Width() < 9000 || first.Height() < 6000)
            first.Move(first.Left(), first.Top(), std::max(first.Width(), 9000.0), std::max(first.Height(), 6000.0));
    };
    // In pixels. At 15 twips to the pixel the child's minimum of 9000 by 6000 is 600 by 400, too
    // large for this window even without a second child.
    mdi.window()->resize(500, 350);
    first.Load();
    second.Load();
    mdi.Arrange(ui::vbTileVertical);
    ui::DoEvents();
    QMdiArea *area = mdi.mdiArea();
    QWidget *child = first.window()->parentWidget();
    // Without this overhang there would be nothing to scroll to, so the test stops here if the
    // minimum size was not kept.
    ASSERT_GT(child->width(), area->viewport()->width());
    // The client area follows the size that the Resize handler kept.
    EXPECT_EQ(first.containerWidget()->width(), first.window()->width());
    for (QScrollBar *bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
        EXPECT_TRUE(bar->isVisible());
        // Moves to the far end in both directions, which should bring the child's bottom right
        // corner into view.
        bar->setValue(bar->maximum());
    }
    ui::DoEvents();
    // Scrolled to the end, the child's far corner lies inside the client area.
    EXPECT_LE(child->geometry().right(), area->viewport()->width());
    EXPECT_LE(child->geometry().bottom(), area->viewport()->height());
    // Guards against scrolling too far: the right edge must not have gone out past the left side
    // of the area.
    EXPECT_GE(child->geometry().right(), 0);
}

} // namespace
