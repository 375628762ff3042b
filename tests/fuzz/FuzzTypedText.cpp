// Text as a user types it into an amount or a date: the runtime's conversions, Format with any mask,
// the date box's rules and the numeric-box check. Promises: no crash, no undefined behaviour, and
// only the conversion errors (5, 6, 13) for a bad text; a number read once reads the same way
// everywhere; the numeric box keeps a valid text and otherwise leaves "", "0" or "-0".
#include "tests/fuzz/FuzzSupport.h"

#include "components/datetext/DateTextRules.h"
#include "platform/basic/Conversions.h"
#include "platform/basic/DateParsing.h"
#include "platform/basic/Format.h"
#include "platform/basic/NumericText.h"
#include "platform/basic/RuntimeError.h"
#include "platform/ui/Form.h"
#include "platform/ui/TextBox.h"
#include "startup/ValidateNumericTextBox.h"

#include <cmath>
#include <functional>

namespace {

using pelmarfuzz::require;

// An amount box that checks itself as the program's amount boxes do.
class frmFuzzAmount : public ui::Form {
public:
    frmFuzzAmount() : Form("frmFuzzAmount")
    {
        txtAmount.Change = [this] {
            StandardFunctions::ValidateNumericTextBox(txtAmount, allowMinus, QStringLiteral(","), zeroIfInvalid);
        };
    }
    ui::TextBox txtAmount{this, "txtAmount"};
    bool allowMinus = true;
    bool zeroIfInvalid = false;

protected:
    void Design() override { txtAmount.Create(*this, 120, 120, 1500, 300); }
};

// Runs a conversion; a runtime error must be one a conversion may raise.
void converting(const char *what, const std::function<void()> &conversion)
{
    try {
        conversion();
    } catch (const vb::RuntimeError &e) {
        require(e.number() == vb::ErrInvalidCall || e.number() == vb::ErrOverflow || e.number() == vb::ErrTypeMismatch,
                QStringLiteral("%1 raised %2 %3").arg(QLatin1String(what)).arg(e.number()).arg(e.description()));
    }
}

void conversions(const QString &text, const QString &mask)
{
    const vb::Variant typed(text);
    const std::optional<double> number = vb::parseNumericText(text);
    // A number beyond the range of a double reads as an infinity, which is no number to IsNumeric.
    require(vb::IsNumeric(typed) == (number && std::isfinite(*number)),
            QStringLiteral("IsNumeric disagrees with the reading of ") + text);
    converting("CBool", [&] { vb::CBool(typed); });
    converting("CByte", [&] { vb::CByte(typed); });
    converting("CInt", [&] { vb::CInt(typed); });
    converting("CLng", [&] { vb::CLng(typed); });
    converting("CSng", [&] { vb::CSng(typed); });
    converting("CCur", [&] { vb::CCur(typed); });
    converting("CDate", [&] { vb::CDate(typed); });
    converting("Val", [&] { vb::Val(text); });
    converting("CDbl", [&] {
        const double d = vb::CDbl(typed);
        require(number && (d == *number || (std::isnan(d) && std::isnan(*number))),
                QStringLiteral("CDbl and the reading of %1 differ").arg(text));
    });
    converting("Format", [&] { vb::Format(typed, mask); });
    if (number && std::isfinite(*number)) {
        converting("Format of the number", [&] { vb::Format(vb::Variant(*number), mask); });
        converting("CStr", [&] { vb::CStr(vb::Variant(*number)); });
    }
    if (const std::optional<vb::Date> date = vb::readDateText(text)) {
        require(vb::IsDate(typed), QStringLiteral("IsDate refuses the date ") + text);
        converting("Format of the date", [&] { vb::Format(vb::Variant(*date), mask); });
        converting("general date text", [&] { vb::generalDateText(*date); });
    }
}

void dateBoxRules(const QString &text, const QString &separator)
{
    namespace rules = prjDateTB::DateTextRules;
    const bool actual = rules::isActualDate(text, separator);
    try {
        const std::int32_t day = rules::actualDateLong(text, separator);
        require(actual, QStringLiteral("a day number for a text that names no date: ") + text);
        rules::writeDate(day, QLatin1Char('/'));
        rules::writeDate(day, QLatin1Char('-'), false);
    } catch (const vb::RuntimeError &e) {
        require(e.number() == vb::ErrTypeMismatch,
                QStringLiteral("actualDateLong of %1 raised %2").arg(text).arg(e.number()));
    }
    rules::generalDate(text);
    rules::digitLayout(text, true);
    rules::digitLayout(text, false);
    for (const char *format : {"dd/mm/yyyy", "dd-mm-yyyy", "dd.mm.yyyy"})
        rules::formattedText(text, QLatin1String(format));
}

void amountBox(const QString &text, bool allowMinus, bool zeroIfInvalid)
{
    static frmFuzzAmount *form = [] {
        auto *f = new frmFuzzAmount;
        f->Load();
        return f;
    }();
    form->allowMinus = allowMinus;
    form->zeroIfInvalid = zeroIfInvalid;
    form->txtAmount.setText(QString());
    form->txtAmount.setText(text);
    const QString left = form->txtAmount.Text();
    QString plain = text;
    plain.remove(QLatin1Char(','));
    if (allowMinus && plain.startsWith(QLatin1Char('-')) && plain != QLatin1String("-"))
        plain.remove(0, 1);
    const bool valid = !plain.isEmpty() && plain != QLatin1String("-") && vb::IsNumeric(vb::Variant(plain));
    if (valid)
        require(left == text, QStringLiteral("the amount box changed the valid text ") + text);
    else
        require(left.isEmpty() || left == QLatin1String("0") || left == QLatin1String("-0"),
                QStringLiteral("the amount box kept the invalid text ") + text + QStringLiteral(" as ") + left);
}

} // namespace

// The input: the typed text, then a Format mask; the last byte picks the date box's separator and the
// amount box's switches.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 4096)
        return -1;
    const QList<QByteArray> parts = pelmarfuzz::split(data, size, 2);
    const QString text = QString::fromUtf8(parts[0]);
    const QString mask = QString::fromUtf8(parts[1]);
    const unsigned flags = size ? data[size - 1] : 0;
    static const QString separators[] = {QStringLiteral("/"), QStringLiteral("-"), QStringLiteral(".")};
    conversions(text, mask);
    dateBoxRules(text, separators[(flags >> 2) % 3]);
    amountBox(text, flags & 1, flags & 2);
    return 0;
}
