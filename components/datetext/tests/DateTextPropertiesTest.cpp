/*
 * Checks how the date box's settings travel between the box and a saved property bag. A test fills
 * host.saved, calls Load so that the box reads it, then looks at the box's properties or at the
 * bag WriteProperties returns. The fixture's host is the shared state, and whatever a load is to
 * see has to be in place before Load is called.
 */
#include "DateTextHost.h"

#include "platform/basic/DateParsing.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/OleColor.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace prjDateTB;

namespace {

class DateTextPropertiesTest : public DateTextFixture {};

TEST_F(DateTextPropertiesTest, AMissingSettingTakesItsDefault)
{
    DateText &dtx = host.dtxDate;
    const PropertyBag bag = dtx.WriteProperties();
    EXPECT_EQ(bag.value("DefaultSeperator").toInt(), Slash);
    EXPECT_EQ(bag.value("MaxDate").toDate(), QDate(2051, 1, 1));
    EXPECT_EQ(bag.value("MinDate").toDate(), QDate(1900, 1, 1));
    EXPECT_TRUE(bag.value("Border").toBool());
    EXPECT_TRUE(bag.value("3D").toBool());
    EXPECT_FALSE(bag.value("Locked").toBool());
    EXPECT_TRUE(bag.value("DateTooHigh").toBool());
    EXPECT_EQ(bag.value("FColour").toInt(), static_cast<std::int32_t>(ui::vbWindowText));
    EXPECT_EQ(bag.value("BColour").toInt(), static_cast<std::int32_t>(ui::vbWindowBackground));
    EXPECT_EQ(bag.value("Last21stCenturyYear").toInt(), 29);
    // The exact count fails the test when a setting is added to or dropped from the written bag,
    // including those not named above.
    EXPECT_EQ(bag.size(), 18);
}

TEST_F(DateTextPropertiesTest, SavedSettingsComeBackOnTheNextLoad)
{
    host.saved = {{"DefaultSeperator", int(Dash)}, {"SlashAllowable", false}, {"Text", "12-03-2004"},
                  {"MaxDate", QDate(2010, 6, 22)},   {"Locked", true},          {"Enabled", false},
                  {"Last21stCenturyYear", 50},        {"FColour", ui::RGB(0, 0, 255)}};
    host.Load();
    DateText &dtx = host.dtxDate;
    EXPECT_EQ(dtx.DefaultSeperator(), Dash);
    EXPECT_FALSE(dtx.SlashAllowable());
    EXPECT_EQ(dtx.Text(), "12-03-2004");
    EXPECT_EQ(dtx.MaximumDate(), *vb::readDateText("22/06/2010"));
    EXPECT_TRUE(dtx.Locked());
    EXPECT_FALSE(dtx.Enabled());
    EXPECT_EQ(dtx.Last21stCenturyYear(), 50);
    EXPECT_EQ(dtx.ForeColour(), ui::RGB(0, 0, 255));

    // The bag is taken before Unload and fed back in, so a changed setting that is written under
    // one name and read under another shows up as a difference.
    const PropertyBag written = dtx.WriteProperties();
    host.Unload();
    host.saved = written;
    host.Load();
    EXPECT_EQ(host.dtxDate.WriteProperties(), written);
    EXPECT_EQ(host.dtxDate.Text(), "12-03-2004");
}

TEST_F(DateTextPropertiesTest, DesignRaisesNoEvents)
{
    // One year past the default maximum of 01/01/2051, so a range check during loading would show
    // up as an event or a changed text.
    host.saved = {{"Text", "01/01/2052"}};
    host.Load();
    EXPECT_TRUE(host.events.empty());
    EXPECT_EQ(host.dtxDate.Text(), "01/01/2052");
}

TEST_F(DateTextPropertiesTest, InitialPropertiesRestoreSeperatorsAndRange)
{
    DateText &dtx = host.dtxDate;
    // Each value is moved off its default first, so the checks on it can only pass if
    // InitProperties puts it back.
    dtx.setDefaultSeperator(Dot);
    dtx.setSlashAllowable(false);
    dtx.setMaximumDate(*vb::readDateText("01/01/2000"));
    dtx.setLast21stCenturyYear(60);
    dtx.InitProperties();
    EXPECT_EQ(dtx.DefaultSeperator(), Slash);
    EXPECT_TRUE(dtx.DashAllowable() && dtx.DotAllowable() && dtx.SlashAllowable());
    EXPECT_EQ(dtx.MaximumDate(), *vb::readDateText("01/01/2051"));
    EXPECT_EQ(dtx.Last21stCenturyYear(), 29);
}

TEST_F(DateTextPropertiesTest, TraceBoxesFollowTheDeveloperSetting)
{
    settings::SaveSetting("Quorvex", "Testing", "DateTime", "1");
    for (const char *step : {"uci1", "format1", "formatend", "uci2"})
        env.answers().expect(step, ui::vbOK);
    host.Load();
    env.answers().verify();
    env.answers().expect("uci write", ui::vbOK);
    env.answers().expect("uci write fin", ui::vbOK);
    host.dtxDate.WriteProperties();
}

} // namespace
