#pragma once

#include "platform/basic/Conversions.h"
#include "platform/basic/Variant.h"
#include "platform/ui/Control.h"

#include <QString>
#include <QVariantMap>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QKeyEvent;

/** The type library of the date box (Kelvish): its class and enumerations. */
namespace prjDateTB {

// Separator codes: the character codes of "-", "." and "/".
enum Seperator : std::int32_t { Dash = 45, Dot = 46, Slash = 47 };
enum SeperatorAllowance : std::int32_t { NotInitialised = -1, Multi = 0, DashOnly = 45, DotOnly = 46, SlashOnly = 47 };
enum DataValid : std::int32_t { Valid = 0, TooLow = 1, TooHigh = 2, NotADate = 3 };

inline constexpr char kDateTextClsid[] = "{5A0C7E21-9B3D-4F62-8E15-C4D2A7B31F09}";
inline constexpr char kDateTextProgId[] = "prjDateTB.DateText";

// The saved settings of one placed box, by entry name ("DefaultSeperator", "MaxDate", ...).
// Dates are QDate, colours OLE colour values, flags bool.
using PropertyBag = QVariantMap;

class DateEditBox;

/**
 * The date entry box: the user types day, month and year with "/", "-" or "."; the host reads and
 * writes the date as text and turns texts into day numbers (days from 30/12/1899).
 *
 *     prjDateTB::DateText dtxDisposal{this, "dtxDisposal"};
 *     dtxDisposal.Create(frDisposal, 1200, 270, 1290, 315);          // in the host's Design()
 *     dtxDisposal.Change = [this] { dtxDisposal_Change(); };
 *     const std::int32_t day = dtxDisposal.CActualDateLong(dtxDisposal.Text());
 *
 * The box is always 1290 x 315 twips. Placement members (Visible, Left, SetFocus, GotFocus,
 * LostFocus, Validate) are those of every control. A date out of range is not an error: the box
 * keeps it and raises DateTooHighError or DateTooLowError. Members fail with vb::RuntimeError as
 * stated (CActualDateLong of a text that names no date: 13).
 */
class DateText : public ui::Control {
public:
    DateText(ui::Form *form, QString name, int index = -1);
    ~DateText() override;

    // Places the box and reads its saved settings (a missing entry takes its default).
    void Create(ui::Container &container, double left, double top, double width, double height,
                const PropertyBag &saved = {});
    // The settings of a box newly placed on a host (Border, ThreeDimensional and Locked False).
    void InitProperties();
    // Returns every saved setting, as the host keeps them with its own design.
    PropertyBag WriteProperties() const;

    bool DateTooLow() const { return IsDateValid() == TooLow; }
    bool DateTooHigh() const { return IsDateValid() == TooHigh; }
    DataValid IsDateValid() const;
    bool IsActualDate(const QString &DateString, const QString &SeperatorInDate = QStringLiteral(".")) const;
    std::int32_t CActualDateLong(const QString &DateString, const QString &SeperatorInDate = QStringLiteral(".")) const;
    std::int32_t CurrentSeperator() const { return loaded().lngCurrentSeperator; }
    std::int32_t DefaultSeperator() const { return loaded().lngDefaultSeperator; }
    // Any value is stored; 45, 46 and 47 also allow that separator and set the display format.
    void setDefaultSeperator(std::int32_t seperator);
    bool Locked() const { return loaded().blnLocked; }
    void setLocked(bool locked);
    bool Enabled() const { return ui::Control::Enabled(); }
    void setEnabled(bool enabled);
    bool SlashAllowable() const { return loaded().blnSlashAllowable; }
    void setSlashAllowable(bool allowed);
    bool DotAllowable() const { return loaded().blnDotAllowable; }
    void setDotAllowable(bool allowed);
    bool DashAllowable() const { return loaded().blnDashAllowable; }
    void setDashAllowable(bool allowed);
    vb::Date MinimumDate() const { return loaded().dtMinimumDate; }
    void setMinimumDate(vb::Date date) { loaded(); dtMinimumDate = date; }
    vb::Date MaximumDate() const { return loaded().dtMaximumDate; }
    void setMaximumDate(vb::Date date) { loaded(); dtMaximumDate = date; }
    vb::Byte Last21stCenturyYear() const { return loaded().bytLast21stCenturyYear; }
    // A value above 99 is ignored.
    void setLast21stCenturyYear(vb::Byte year);
    // The date in the box in the display format, "" while the box holds no complete date.
    QString Text() const;
    void setText(const QString &text);
    // Builds the first and last permitted day of every year from MinimumDate to MaximumDate; error 9
    // when the maximum's year lies before the minimum's.
    void SetPrivateDateArray();
    // The days of a month (16-bit), Empty for a month outside 1 to 12.
    vb::Variant DaysInMonth(vb::Byte bytMonth, bool LeapYear = false) const;
    std::int32_t ForeColour() const;
    void setForeColour(std::int32_t colour);
    std::int32_t BackColour() const;
    void setBackColour(std::int32_t colour);
    bool Border() const { return loaded().blnBorder; }
    void setBorder(bool border);
    bool ThreeDimensional() const { return loaded().blnThreeDimensional; }
    void setThreeDimensional(bool threeDimensional);
    int MousePointer() const { return loaded().m_childPointer; }
    void setMousePointer(int pointer);

    std::function<void()> DateTooHighError;
    std::function<void()> DateTooLowError;
    std::function<void()> Change;

protected:
    QWidget *createWidget(QWidget *parent) override;
    void connectWidget(QObject *bridge) override;
    QWidget *inputWidget() const override;
    bool filterEvent(QObject *watched, QEvent *event) override;
    void sized() override;
    void copyDesign(const ui::Control &other) override;
    void release() override;

private:
    // Any use of the box loads its host first, as every control's does.
    const DateText &loaded() const
    {
        ensureLoaded();
        return *this;
    }
    // The child box's text (T), formatted text (FT), and writes of T (each reaching txtDate_Change).
    DateEditBox *box() const;
    QString boxText() const;
    QString formattedText() const;
    void setBoxText(const QString &text);
    void setBoxMask(const QString &mask);
    void setDisplayFormat(const QString &format);
    void applySeperatorMask(std::int32_t seperator, bool allowed);
    QChar maskSeperator() const;

    void readProperties(const PropertyBag &saved);
    void resetFields();
    void applyAppearance();
    void setChildTextColour(std::int32_t colour);
    void trace(const char *step) const;

    void formatDateText(const QString &text);
    bool disallowSeperator(std::int32_t seperator);
    SeperatorAllowance currentAllowance() const;
    bool &allowFlag(std::int32_t seperator);
    void setAllowable(std::int32_t seperator, bool allowed);

    // The child's notifications.
    bool keyPressed(QObject *watched, QKeyEvent *key);
    bool txtDate_KeyPress(int &KeyAscii);
    void txtDate_Change();
    void txtDate_GotFocus(Qt::FocusReason reason);
    void txtDate_LostFocus();
    void emptyBox(bool heldCharacters);
    void expandTwoDigitYear();
    std::int32_t enteredDayNumber() const;

    std::int32_t lngDefaultSeperator = 0;
    std::int32_t lngCurrentSeperator = 0;
    bool blnSlashAllowable = false;
    bool blnDotAllowable = false;
    bool blnDashAllowable = false;
    vb::Date dtMinimumDate;
    vb::Date dtMaximumDate;
    vb::Byte bytLast21stCenturyYear = 0;
    bool blnLocked = false;
    bool blnBorder = false;
    bool blnThreeDimensional = false;
    bool blnSavedDateTooHigh = false;
    bool blnSavedDateTooLow = false;
    std::array<std::vector<vb::Date>, 2> dtYearRanges;

    QString m_displayFormat;
    std::int32_t m_foreColour = 0;
    std::int32_t m_backColour = 0;
    int m_childPointer = 0;
    // Set while the box empties itself: the child's notifications of that are swallowed.
    bool blnIgnoreNextChange = false;
    // Set while a write of "" takes the mask off, so that the emptying counts as a change.
    bool m_clearingMask = false;
    bool m_hasFocus = false;
    bool m_resending = false;

    // The last reading of Text(): it is asked for many times between two changes of the box.
    struct TextReading {
        QString box;
        QString displayFormat;
        std::int32_t separator = 0;
        QString text;
        bool valid = false;
    };
    mutable TextReading m_lastText;
};

} // namespace prjDateTB
