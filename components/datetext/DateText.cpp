/*
 * Runs a date entry control of fixed size: a plain surface with a DateEditBox on it, whose text
 * and mask hold what the user typed. Text given by the host passes through formatDateText, which
 * writes it to the box and raises an event when the date lies outside the limits; Text reads the
 * box back as a date. The default separator ties together the display format, the mask and the
 * allowed separators, so a change to one of the allow flags can move it. Appearance setters store
 * their value and then have applyAppearance bring the child into line.
 */
#include "components/datetext/DateText.h"

#include "components/datetext/DateEditBox.h"
#include "components/datetext/DateTextRules.h"
#include "platform/basic/DateFunctions.h"
#include "platform/basic/RuntimeError.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Mapping.h"
#include "platform/ui/OleColor.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiConstants.h"

#include <QPalette>
#include <QWidget>
#include <cmath>

namespace prjDateTB {

namespace rules = DateTextRules;

namespace {

// The box's fixed size, and its child's inside it, in twips.
constexpr double kWidth = 1290;
constexpr double kHeight = 315;
constexpr double kChildWidth = 1275;
constexpr double kChildHeight = 285;

// Colours with the top bit set name a system colour by its index, so these follow the desktop's
// colour scheme.
constexpr std::int32_t kGreyText = static_cast<std::int32_t>(0x80000011u);
constexpr std::int32_t kButtonText = static_cast<std::int32_t>(0x80000012u);

} // namespace

DateText::DateText(ui::Form *form, QString name, int index) : Control(form, std::move(name), index) {}

// Virtual calls in a destructor do not reach a derived class; the qualified name makes that plain.
DateText::~DateText()
{
    DateText::release();
}

void DateText::Create(ui::Container &container, double left, double top, double width, double height,
                      const PropertyBag &saved)
{
    (void)width;
    (void)height;
    trace("uci1");
    // The fields must be cleared before readProperties, or the saved values would be wiped again.
    // The host's width and height are ignored in favour of the fixed size.
    resetFields();
    Control::Create(container, left, top, kWidth, kHeight);
    readProperties(saved);
}

QWidget *DateText::createWidget(QWidget *parent)
{
    auto *surface = new QWidget(parent);
    surface->setFixedSize(ui::twipsToPixelsX(kWidth), ui::twipsToPixelsY(kHeight));
    // The child leaves a strip free at the right and the bottom, which the surface has to paint
    // itself. At 15 twips to the pixel the surface is 86 by 21 pixels and the child 85 by 19.
    surface->setAutoFillBackground(true);
    auto *child = new DateEditBox(surface);
    child->setGeometry(0, 0, ui::twipsToPixelsX(kChildWidth), ui::twipsToPixelsY(kChildHeight));
    return surface;
}

void DateText::connectWidget(QObject *bridge)
{
    DateEditBox *child = box();
    // With bridge as the context object, the connection ends when bridge is destroyed, though the
    // lambda holds this.
    QObject::connect(child, &QLineEdit::textChanged, bridge, [this] { txtDate_Change(); });
    child->focusTaken = [this](Qt::FocusReason reason) { txtDate_GotFocus(reason); };
    applyAppearance();
}

QWidget *DateText::inputWidget() const
{
    QWidget *surface = rawWidget();
    return surface ? surface->findChild<DateEditBox *>() : nullptr;
}

// Callers use the result without a null check. Code that may run before there is a widget goes
// through inputWidget, which can return null.
DateEditBox *DateText::box() const
{
    widget();
    return static_cast<DateEditBox *>(inputWidget());
}

void DateText::sized()
{
    // Hosts cannot make the box larger or smaller.
    trace("uci3");
    QWidget *surface = rawWidget();
    if (surface)
        surface->setFixedSize(ui::twipsToPixelsX(kWidth), ui::twipsToPixelsY(kHeight));
}

// Takes over design settings, not the typed text or the year ranges; other must be a DateText, as
// the cast is unchecked. The copy starts on the source's default separator even where the source's
// current one differs.
void DateText::copyDesign(const ui::Control &other)
{
    const auto &o = static_cast<const DateText &>(other);
    lngDefaultSeperator = o.lngDefaultSeperator;
    lngCurrentSeperator = o.lngDefaultSeperator;
    blnSlashAllowable = o.blnSlashAllowable;
    blnDotAllowable = o.blnDotAllowable;
    blnDashAllowable = o.blnDashAllowable;
    dtMinimumDate = o.dtMinimumDate;
    dtMaximumDate = o.dtMaximumDate;
    bytLast21stCenturyYear = o.bytLast21stCenturyYear;
    blnLocked = o.blnLocked;
    blnBorder = o.blnBorder;
    blnThreeDimensional = o.blnThreeDimensional;
    m_displayFormat = o.m_displayFormat;
    m_foreColour = o.m_foreColour;
    m_backColour = o.m_backColour;
    m_childPointer = o.m_childPointer;
}

void DateText::release()
{
    Control::release();
    // Touches plain fields and no widget, so it can run after the base has let go of its own.
    resetFields();
}

void DateText::resetFields()
{
    lngDefaultSeperator = 0;
    lngCurrentSeperator = 0;
    // With no separator allowed the state is what currentAllowance calls NotInitialised, until a
    // property or a default separator sets a flag.
    blnSlashAllowable = blnDotAllowable = blnDashAllowable = false;
    dtMinimumDate = dtMaximumDate = vb::Date();
    bytLast21stCenturyYear = 0;
    blnLocked = blnBorder = blnThreeDimensional = false;
    blnSavedDateTooHigh = blnSavedDateTooLow = false;
    dtYearRanges = {};
    m_displayFormat = QStringLiteral("dd/mm/yyyy");
    m_foreColour = m_backColour = 0;
    m_childPointer = 0;
    blnIgnoreNextChange = m_clearingMask = m_hasFocus = m_resending = false;
}

// ---- The child box ----

QString DateText::boxText() const
{
    return box()->boxText();
}

QString DateText::formattedText() const
{
    return rules::formattedText(boxText(), m_displayFormat);
}

void DateText::setBoxText(const QString &text)
{
    DateEditBox *child = box();
    if (text.isEmpty() && !child->dateMask().isEmpty()) {
        // An empty text means an empty box: the mask goes with it.
        m_clearingMask = true;
        // Taking the mask off can change the text and so send textChanged; the flag is up for just
        // this call to mark such a change as the control's own.
        child->setDateMask(QString());
        m_clearingMask = false;
    }
    // Setting a line edit's text moves the caret to the end even when the text is the same, so an
    // equal text is not written.
    if (text != child->boxText())
        child->setText(text);
}

void DateText::setBoxMask(const QString &mask)
{
    box()->setDateMask(mask);
}

void DateText::setDisplayFormat(const QString &format)
{
    m_displayFormat = format;
}

QChar DateText::maskSeperator() const
{
    const QString mask = box()->dateMask();
    // A full mask such as ##/##/#### has ten characters and its first separator at index 2. With
    // any other mask, or none, the current separator stands in.
    return mask.size() == 10 ? mask.at(2) : QChar(lngCurrentSeperator);
}

// ---- Members ----

DataValid DateText::IsDateValid() const
{
    if (!IsActualDate(boxText()))
        return NotADate;
    const std::int32_t n = CActualDateLong(formattedText());
    DataValid verdict = Valid;
    if (n > dtMaximumDate.serial)
        verdict = TooHigh;
    // Tested last, so TooLow wins if the limits are crossed and a date breaks both.
    if (n < dtMinimumDate.serial)
        verdict = TooLow;
    return verdict;
}

bool DateText::IsActualDate(const QString &DateString, const QString &SeperatorInDate) const
{
    return rules::isActualDate(DateString, SeperatorInDate);
}

std::int32_t DateText::CActualDateLong(const QString &DateString, const QString &SeperatorInDate) const
{
    return rules::actualDateLong(DateString, SeperatorInDate);
}

void DateText::setDefaultSeperator(std::int32_t seperator)
{
    loaded();
    // Other codes are still stored as current and default, but leave flags, format and mask alone.
    // Without this test allowFlag would take an unknown code for the dash.
    const bool known = seperator == Dash || seperator == Dot || seperator == Slash;
    if (known) {
        setAllowable(seperator, true);
        setDisplayFormat(rules::displayFormatOf(seperator));
    }
    lngCurrentSeperator = seperator;
    lngDefaultSeperator = seperator;
    // Read before the mask is swapped, while the box still holds what was typed, but after the
    // format and separator have changed, so the text already follows the new ones.
    const QString text = Text();
    // A typed date sits under a mask whose separators are fixed: it takes the new one, so that the
    // box shows what Text gives.
    const QString mask = box()->dateMask();
    if (known && !mask.isEmpty() && mask != rules::maskOf(seperator)) {
        // The new mask rewrites the box's text; the flag marks that change as not typed by the
        // user.
        blnIgnoreNextChange = true;
        setBoxMask(rules::maskOf(seperator));
        blnIgnoreNextChange = false;
    }
    formatDateText(text);
}

void DateText::setLocked(bool locked)
{
    loaded();
    blnLocked = locked;
    // setLocked, setEnabled and setForeColour write the same text colour, so the last one called
    // decides it.
    setChildTextColour(locked ? kGreyText : kButtonText);
}

void DateText::setEnabled(bool enabled)
{
    loaded();
    setChildTextColour(enabled ? kButtonText : kGreyText);
    Control::setEnabled(enabled);
}

void DateText::setSlashAllowable(bool allowed) { setAllowable(Slash, allowed); }
void DateText::setDotAllowable(bool allowed) { setAllowable(Dot, allowed); }
void DateText::setDashAllowable(bool allowed) { setAllowable(Dash, allowed); }

bool &DateText::allowFlag(std::int32_t seperator)
{
    return seperator == Slash ? blnSlashAllowable : seperator == Dot ? blnDotAllowable : blnDashAllowable;
}

void DateText::setAllowable(std::int32_t seperator, bool allowed)
{
    loaded();
    allowFlag(seperator) = allowed;
    // disallowSeperator returns the value the flag must end with: true puts it back when it was
    // the last one allowed.
    if (!allowed)
        allowFlag(seperator) = disallowSeperator(seperator);
}

bool DateText::disallowSeperator(std::int32_t seperator)
{
    // Cleared before the count, so that currentAllowance sees what would be left.
    allowFlag(seperator) = false;
    if (currentAllowance() == NotInitialised) {
        ui::MsgBox(QStringLiteral("Cannot set state to false when only remaining default"), ui::vbCritical);
        return true;
    }
    // The default must be an allowed separator, so it moves on in the order slash, dot, dash. With
    // slash and dot allowed and slash the default, forbidding slash makes dot the default. The
    // call back into setAllowable passes true and so does not return here.
    if (seperator == lngDefaultSeperator)
        setDefaultSeperator(blnSlashAllowable ? Slash : blnDotAllowable ? Dot : Dash);
    return false;
}

SeperatorAllowance DateText::currentAllowance() const
{
    const int set = int(blnSlashAllowable) + int(blnDotAllowable) + int(blnDashAllowable);
    if (set == 0)
        return NotInitialised;
    if (set > 1)
        return Multi;
    return blnSlashAllowable ? SlashOnly : blnDotAllowable ? DotOnly : DashOnly;
}

void DateText::setLast21stCenturyYear(vb::Byte year)
{
    loaded();
    // A year above 99 is ignored without an error, and the former value stays.
    if (year <= 99)
        bytLast21stCenturyYear = year;
}

QString DateText::Text() const
{
    const QString t = boxText();
    // The last reading is kept with the box text, display format and separator it came from. A new
    // input to the reading must join this key, or a stale text would be returned.
    TextReading &last = m_lastText;
    if (last.valid && last.box == t && last.displayFormat == m_displayFormat && last.separator == lngCurrentSeperator)
        return last.text;
    const QString ft = formattedText();
    QString r;
    // The readings run in order and a later one replaces an earlier one. If none fits, the result
    // is empty.
    if (IsActualDate(rules::digitLayout(t, true)))
        r = ft;
    if (IsActualDate(t))
        r = ft;
    // Six characters are a date typed without separators; the layout comes with slashes, which
    // give way to the current separator.
    if (t.size() == 6 && IsActualDate(rules::digitLayout(t, false)))
        r = rules::digitLayout(t, false).replace(u'/', QChar(lngCurrentSeperator));
    if (ft.size() == 10 && !IsActualDate(r) && IsActualDate(ft))
        r = ft;
    last = {t, m_displayFormat, lngCurrentSeperator, r, true};
    return r;
}

void DateText::setText(const QString &text)
{
    // Setting what the box already shows does nothing and raises no Change. Otherwise
    // formatDateText runs first, so a range event comes before the Change raised here.
    if (text == boxText())
        return;
    formatDateText(text);
    setBoxText(text);
    raise(Change);
}

void DateText::formatDateText(const QString &s)
{
    trace("format1");
    const QString a = rules::digitLayout(s, false);
    const QString b = rules::digitLayout(s, true);
    // Text that is no date in any of these readings still goes into the box as it is, without a
    // range check.
    if (!IsActualDate(s) && !(s.size() == 8 && IsActualDate(a)) && !(s.size() == 10 && IsActualDate(b))) {
        setBoxText(s);
        trace("formatend");
        return;
    }
    const QChar d(lngDefaultSeperator);
    if (s.size() == 8) {
        const QString readable = IsActualDate(s) ? s : a;
        setBoxText(rules::writeDate(CActualDateLong(readable), d, false));
    } else if (s.size() == 10) {
        setBoxText(s);
    } else {
        // A date of another length than 8 or 10 is shown as given and is not checked against the
        // limits.
        setBoxText(s);
        return;
    }
    const QString t = boxText();
    // The box is asked first because a mask may have altered the text on its way in; the given
    // text and its laid-out form are the fallbacks.
    const QString v = IsActualDate(t) ? t : (IsActualDate(s) ? s : b);
    const std::int32_t n = CActualDateLong(v);
    // A date beyond the limits stays in the box, and the event is what tells the host. The return
    // keeps a second event from following when the limits are crossed.
    if (n > std::floor(dtMaximumDate.serial)) {
        raise(DateTooHighError);
        return;
    }
    // Entered dates are whole days, so the limit's time of day is cut off: with a minimum of
    // 45000.5 the day 45000 is not too low.
    if (n < std::floor(dtMinimumDate.serial))
        raise(DateTooLowError);
    trace("formatend");
}

void DateText::SetPrivateDateArray()
{
    loaded();
    const QString minText = rules::writeDate(std::lround(dtMinimumDate.serial), u'/');
    const QString maxText = rules::writeDate(std::lround(dtMaximumDate.serial), u'/');
    bool minOk = false;
    bool maxOk = false;
    const int y0 = minText.right(4).toInt(&minOk);
    const int y1 = maxText.right(4).toInt(&maxOk);
    if (!minOk || !maxOk)
        return;
    const int n = y1 - y0;
    // A maximum in an earlier year than the minimum ends in a subscript error, before the stored
    // ranges are touched.
    if (n < 0)
        vb::RuntimeError::raise(vb::ErrSubscript);
    std::array<std::vector<vb::Date>, 2> ranges{std::vector<vb::Date>(n + 1), std::vector<vb::Date>(n + 1)};
    // Row 0 holds the first day of each year and row 1 the last, and the limits then replace the
    // outer ends. From 15/03/2020 to 10/06/2022, n is 2: the starts are 15/03/2020, 01/01/2021 and
    // 01/01/2022, the ends 31/12/2020, 31/12/2021 and 10/06/2022.
    for (int i = 0; i <= n; ++i) {
        ranges[0][i] = vb::DateSerial(y0 + i, 1, 1);
        ranges[1][i] = vb::DateSerial(y0 + i, 12, 31);
    }
    ranges[0][0] = dtMinimumDate;
    if (n > 0)
        ranges[1][n] = dtMaximumDate;
    else
        ranges[1][0] = vb::DateSerial(y0, 12, 31);
    dtYearRanges = std::move(ranges);
}

vb::Variant DateText::DaysInMonth(vb::Byte bytMonth, bool LeapYear) const
{
    switch (bytMonth) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return vb::Variant(std::int16_t{31});
    case 4: case 6: case 9: case 11:
        return vb::Variant(std::int16_t{30});
    case 2:
        return vb::Variant(std::int16_t(LeapYear ? 29 : 28));
    default:
        // A month outside 1 to 12 gives an empty Variant, not an error, so callers must allow for
        // it.
        return vb::Variant();
    }
}

// ---- Appearance ----

std::int32_t DateText::ForeColour() const { return loaded().m_foreColour; }

void DateText::setForeColour(std::int32_t colour)
{
    setChildTextColour(colour);
}

std::int32_t DateText::BackColour() const { return loaded().m_backColour; }

void DateText::setBackColour(std::int32_t colour)
{
    loaded();
    m_backColour = colour;
    applyAppearance();
    Control::setBackColor(colour);
}

void DateText::setChildTextColour(std::int32_t colour)
{
    loaded();
    m_foreColour = colour;
    applyAppearance();
}

void DateText::setBorder(bool border)
{
    loaded();
    blnBorder = border;
    applyAppearance();
}

void DateText::setThreeDimensional(bool threeDimensional)
{
    loaded();
    blnThreeDimensional = threeDimensional;
    applyAppearance();
}

void DateText::setMousePointer(int pointer)
{
    loaded();
    m_childPointer = pointer;
    applyAppearance();
}

void DateText::applyAppearance()
{
    // Setters may run before the child exists; their values wait in the fields until connectWidget
    // calls this again.
    DateEditBox *child = static_cast<DateEditBox *>(inputWidget());
    if (!child)
        return;
    // The disabled look stays the style's own, so that a disabled box reads as one.
    QPalette p = child->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Text, ui::toQColor(m_foreColour));
        p.setColor(group, QPalette::Base, ui::toQColor(m_backColour));
    }
    child->setPalette(p);
    // A single-line border, sunken (the style's own frame) or flat; none at all without a border.
    child->setFrame(blnBorder && blnThreeDimensional);
    // A style sheet cuts a widget off from its parent's font: it takes the host's font with it.
    const QString sheet = blnBorder && !blnThreeDimensional ? QStringLiteral("QLineEdit { border: 1px solid palette(dark); }")
                                                            : QString();
    // Setting a style sheet makes Qt work out the style afresh, so it is done just when the border
    // kind changes.
    if (child->styleSheet() != sheet) {
        child->setStyleSheet(sheet);
        child->setFont(widget()->font());
    }
    if (m_childPointer == ui::vbDefault)
        child->unsetCursor();
    else
        child->setCursor(ui::mapping::cursorShape(m_childPointer));
}

} // namespace prjDateTB
