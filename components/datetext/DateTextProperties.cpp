// The settings a host keeps for each placed date box, and the developer's trace boxes.
#include "components/datetext/DateText.h"

#include "components/datetext/DateEditBox.h"
#include "components/datetext/DateTextRules.h"
#include "platform/basic/DateFunctions.h"
#include "platform/basic/DateParsing.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Interaction.h"

#include <QDate>

namespace prjDateTB {

namespace {

// The high bit marks an OLE colour as a system colour index instead of an RGB value; the cast
// keeps that bit in the signed 32-bit form the colour fields use.
constexpr std::int32_t kWindowText = static_cast<std::int32_t>(0x80000008u);
constexpr std::int32_t kWindow = static_cast<std::int32_t>(0x80000005u);

// The default is a date text and is dereferenced unchecked, so missing must name a real date.
vb::Date savedDate(const PropertyBag &saved, const char *entry, const char *missing)
{
    const QVariant value = saved.value(QLatin1String(entry));
    if (value.isValid())
        return vb::fromQDate(value.toDate());
    return *vb::readDateText(QLatin1String(missing));
}

// T comes from the default's type unless the call names it, as it must for Slash, which is an
// enumerator. A present entry that cannot be converted gives T's own empty value (0, false, ""),
// not missing.
template <class T> T saved(const PropertyBag &bag, const char *entry, T missing)
{
    const QVariant value = bag.value(QLatin1String(entry));
    return value.isValid() ? value.value<T>() : missing;
}

} // namespace

void DateText::trace(const char *step) const
{
    // A developer switch: the per-user setting names no value the box ever writes.
    if (!settings::GetSetting(QStringLiteral("Quorvex"), QStringLiteral("Testing"), QStringLiteral("DateTime")).isEmpty())
        ui::MsgBox(QLatin1String(step));
}

// Border, ThreeDimensional and Locked are not touched here, so they keep what their fields already
// hold.
void DateText::InitProperties()
{
    loaded();
    trace("initprop1");
    // Written straight to the field, which skips the rest of what setDefaultSeperator does; the
    // three allow flags are set one by one below.
    lngDefaultSeperator = Slash;
    setDashAllowable(true);
    setDotAllowable(true);
    setSlashAllowable(true);
    // With 29, expandTwoDigitYear turns 29 into 2029 and 30 into 1930.
    setLast21stCenturyYear(29);
    setMinimumDate(*vb::readDateText(QStringLiteral("01/01/1900")));
    setMaximumDate(*vb::readDateText(QStringLiteral("01/01/2051")));
}

void DateText::readProperties(const PropertyBag &bag)
{
    // The default separator goes before the flags because setting it also allows that separator;
    // in the other order it could switch a flag saved as False back on.
    setDefaultSeperator(saved<std::int32_t>(bag, "DefaultSeperator", Slash));
    setDashAllowable(saved(bag, "DashAllowable", true));
    setDotAllowable(saved(bag, "DotAllowable", true));
    setSlashAllowable(saved(bag, "SlashAllowable", true));
    setText(saved(bag, "Text", QString()));
    setMaximumDate(savedDate(bag, "MaxDate", "01/01/2051"));
    setMinimumDate(savedDate(bag, "MinDate", "01/01/1900"));
    setVisible(saved(bag, "Visible", true));
    setEnabled(saved(bag, "Enabled", true));
    // These two are carried from bag to bag as saved. DateTooHigh() and DateTooLow() do not read
    // them but ask IsDateValid() afresh.
    blnSavedDateTooHigh = saved(bag, "DateTooHigh", true);
    blnSavedDateTooLow = saved(bag, "DateTooLow", true);
    m_foreColour = saved(bag, "FColour", kWindowText);
    m_backColour = saved(bag, "BColour", kWindow);
    applyAppearance();
    // The bag holds the year as an int, as WriteProperties stores it, and CByte narrows it to the
    // field's type.
    bytLast21stCenturyYear = vb::CByte(saved<int>(bag, "Last21stCenturyYear", 29));
    blnLocked = saved(bag, "Locked", false);
    setBorder(saved(bag, "Border", true));
    setThreeDimensional(saved(bag, "3D", true));
    setMousePointer(saved(bag, "MousePointer", 0));
    trace("uci2");
}

// The entry names must match those in readProperties exactly: a name not found there raises no
// error but silently takes its default.
PropertyBag DateText::WriteProperties() const
{
    loaded();
    trace("uci write");
    PropertyBag bag;
    bag.insert(QStringLiteral("DefaultSeperator"), lngDefaultSeperator);
    bag.insert(QStringLiteral("DashAllowable"), blnDashAllowable);
    bag.insert(QStringLiteral("DotAllowable"), blnDotAllowable);
    bag.insert(QStringLiteral("SlashAllowable"), blnSlashAllowable);
    // The raw box text is saved, not Text(), which would give "" for an incomplete date.
    bag.insert(QStringLiteral("Text"), boxText());
    bag.insert(QStringLiteral("MaxDate"), vb::toQDate(dtMaximumDate));
    bag.insert(QStringLiteral("MinDate"), vb::toQDate(dtMinimumDate));
    bag.insert(QStringLiteral("Visible"), Visible());
    bag.insert(QStringLiteral("Enabled"), Enabled());
    bag.insert(QStringLiteral("DateTooHigh"), blnSavedDateTooHigh);
    bag.insert(QStringLiteral("DateTooLow"), blnSavedDateTooLow);
    bag.insert(QStringLiteral("FColour"), m_foreColour);
    bag.insert(QStringLiteral("BColour"), m_backColour);
    bag.insert(QStringLiteral("Last21stCenturyYear"), int(bytLast21stCenturyYear));
    bag.insert(QStringLiteral("Locked"), blnLocked);
    bag.insert(QStringLiteral("Border"), blnBorder);
    bag.insert(QStringLiteral("3D"), blnThreeDimensional);
    bag.insert(QStringLiteral("MousePointer"), m_childPointer);
    trace("uci write fin");
    return bag;
}

} // namespace prjDateTB
