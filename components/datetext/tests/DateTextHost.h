#pragma once

#include "components/datetext/DateText.h"
#include "platform/ui/Form.h"
#include "platform/ui/TextBox.h"
#include "tests/support/TestEnvironment.h"

#include <QLineEdit>
#include <QString>
#include <QTest>
#include <vector>

// A host window with one date box and a text box to move the focus to; records the box's events.
class DateTextHost : public ui::Form {
public:
    DateTextHost() : Form(QStringLiteral("frmDateHost"))
    {
        dtxDate.Change = [this] { events.push_back(QStringLiteral("Change")); };
        dtxDate.DateTooHighError = [this] { events.push_back(QStringLiteral("DateTooHighError")); };
        dtxDate.DateTooLowError = [this] { events.push_back(QStringLiteral("DateTooLowError")); };
        dtxDate.LostFocus = [this] { events.push_back(QStringLiteral("LostFocus:") + dtxDate.Text()); };
    }

    prjDateTB::DateText dtxDate{this, QStringLiteral("dtxDate")};
    ui::TextBox txtOther{this, QStringLiteral("txtOther")};
    prjDateTB::PropertyBag saved;
    std::vector<QString> events;

    int count(const QString &event) const { return int(std::count(events.begin(), events.end(), event)); }

protected:
    void Design() override
    {
        setCaption(QStringLiteral("Date"));
        Move(0, 0, 4000, 1500);
        dtxDate.Create(*this, 120, 120, 1290, 315, saved);
        txtOther.Create(*this, 120, 600, 1290, 315);
    }
};

// A host shown on the screen, with helpers to type into its date box as a user does.
class DateTextFixture : public pelmartest::PelmarTest {
protected:
    DateTextHost host;

    void TearDown() override { host.Unload(); }

    QLineEdit *child() { return host.dtxDate.widget()->findChild<QLineEdit *>(); }
    QString shown() { return child()->displayText(); }
    void show()
    {
        host.Show();
        host.events.clear();
    }
    void enter()
    {
        host.dtxDate.SetFocus();
        host.events.clear();
    }
    void type(const char *keys) { QTest::keyClicks(child(), QString::fromLatin1(keys)); }
    void leave() { host.txtOther.SetFocus(); }
};
