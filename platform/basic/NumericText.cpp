/*
 * Turns text into numbers and numbers into text. The strict reader walks the whole text once with
 * the locale's symbols, collects a plain ASCII form apart from the sign, and rejects anything left
 * over. Val is the lenient counterpart: it keeps the leading number and ignores the locale. Both
 * end in the same ASCII and radix helpers, which report a range failure as infinity or as nothing;
 * the strict path hands that on, while Val raises overflow. The writers use "." whatever the
 * locale says.
 */
#include "platform/basic/NumericText.h"

#include "platform/basic/RuntimeError.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace vb {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == QChar(0xA0);
}

// Converts "-123.45e6" style ASCII text; an exponent beyond the double range gives inf or 0.
double fromAscii(const std::string &text)
{
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars leaves value untouched when the number is out of range, so the exponent's sign
    // tells the two cases apart: "1e-400" becomes 0 and "1e400" infinity.
    if (result.ec == std::errc::result_out_of_range) {
        const auto e = text.find('e');
        const bool tiny = e != std::string::npos && e + 1 < text.size() && text[e + 1] == '-';
        const bool negative = !text.empty() && text[0] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
        return negative ? -value : value;
    }
    return value;
}

// Reads hexadecimal or octal digits; the value wraps to 16 bits up to &HFFFF and to 32 bits above,
// as the runtime's literals do. Returns nothing for more than 32 bits.
std::optional<double> radixValue(const QString &digits, int radix)
{
    if (digits.isEmpty())
        return 0.0;
    std::uint64_t value = 0;
    for (QChar c : digits) {
        const int u = c.toUpper().unicode();
        const int d = (u >= '0' && u <= '9') ? u - '0' : (u >= 'A' && u <= 'Z') ? u - 'A' + 10 : radix;
        if (d < 0 || d >= radix)
            return std::nullopt;
        value = value * radix + d;
        // Checked after each digit, so the 64-bit value cannot overflow however long the text is;
        // leading zeros do not count towards the limit.
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }
    // &HFFFF becomes -1, &H10000 stays 65536, and &HFFFFFFFF is -1 again.
    if (value <= 0xFFFF)
        return static_cast<double>(static_cast<std::int16_t>(value));
    return static_cast<double>(static_cast<std::int32_t>(value));
}

// A single-use cursor over one text: the position and the flags are not reset, so each parse needs
// a new object. It holds references, so the text and the symbols must outlive it.
class NumberReader {
public:
    NumberReader(const QString &text, const NumberSymbols &symbols) : m_text(text), m_sym(symbols) {}
    std::optional<double> read();

private:
    // An empty symbol must not match: take would succeed without moving, and the separator loop in
    // readMantissa would never end.
    bool at(const QString &s) const { return !s.isEmpty() && m_text.mid(m_pos).startsWith(s); }
    bool take(const QString &s)
    {
        if (!at(s))
            return false;
        m_pos += s.size();
        return true;
    }
    bool takeChar(char16_t c)
    {
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    void skipBlanks()
    {
        while (m_pos < m_text.size() && isBlank(m_text[m_pos]))
            ++m_pos;
    }
    bool digit() const { return m_pos < m_text.size() && m_text[m_pos] >= u'0' && m_text[m_pos] <= u'9'; }
    void readAffixes(bool leading);
    bool readMantissa();
    bool readExponent();

    const QString &m_text;
    const NumberSymbols &m_sym;
    qsizetype m_pos = 0;
    bool m_negative = false, m_signSeen = false, m_currencySeen = false, m_bracket = false;
    std::string m_ascii;
};

// Signs, brackets and the currency symbol before or after the number, each at most once.
void NumberReader::readAffixes(bool leading)
{
    // The flags outlive the call, so the trailing pass refuses what the leading one took: in "-3-"
    // the second sign stays unread and read() then fails. A sign and a bracket exclude each other,
    // so "(-3)" fails too.
    for (;;) {
        skipBlanks();
        if (!m_signSeen && !m_bracket && (takeChar(u'-') || takeChar(u'+'))) {
            m_signSeen = true;
            m_negative = m_text[m_pos - 1] == u'-';
        } else if (!m_currencySeen && take(m_sym.currencySymbol)) {
            m_currencySeen = true;
        } else if (leading && !m_signSeen && !m_bracket && takeChar(u'(')) {
            m_bracket = true;
        } else {
            return;
        }
    }
}

bool NumberReader::readMantissa()
{
    bool anyDigit = false;
    // Separators need not mark thousands, so "1,2,3" collects "123"; one before the first digit or
    // after the decimal point stops the reader and the text is rejected.
    while (digit() || (anyDigit && at(m_sym.groupSeparator))) {
        if (digit()) {
            m_ascii += static_cast<char>(m_text[m_pos].unicode());
            anyDigit = true;
            ++m_pos;
        } else {
            m_pos += m_sym.groupSeparator.size();
        }
    }
    if (take(m_sym.decimalPoint)) {
        m_ascii += '.';
        while (digit()) {
            m_ascii += static_cast<char>(m_text[m_pos++].unicode());
            anyDigit = true;
        }
    }
    return anyDigit;
}

bool NumberReader::readExponent()
{
    if (m_pos >= m_text.size())
        return true;
    const QChar e = m_text[m_pos].toUpper();
    if (e != u'E' && e != u'D')
        return true;
    ++m_pos;
    m_ascii += 'e';
    if (takeChar(u'-'))
        m_ascii += '-';
    else
        takeChar(u'+');
    if (!digit())
        return false;
    while (digit())
        m_ascii += static_cast<char>(m_text[m_pos++].unicode());
    return true;
}

std::optional<double> NumberReader::read()
{
    skipBlanks();
    if (takeChar(u'&')) {
        const QChar kind = m_pos < m_text.size() ? m_text[m_pos].toUpper() : QChar();
        if (kind != u'H' && kind != u'O')
            return std::nullopt;
        const QString digits = m_text.mid(m_pos + 1).trimmed();
        if (digits.isEmpty())
            return std::nullopt;
        return radixValue(digits, kind == u'H' ? 16 : 8);
    }
    readAffixes(true);
    if (!readMantissa() || !readExponent())
        return std::nullopt;
    readAffixes(false);
    // The trailing symbols are read before the closing bracket and only blanks may follow it, so
    // "(5£)" is -5 but "(5)£" is no number.
    if (m_bracket) {
        if (!takeChar(u')'))
            return std::nullopt;
        m_negative = true;
        skipBlanks();
    }
    if (m_pos != m_text.size())
        return std::nullopt;
    const double value = fromAscii(m_ascii);
    return m_negative ? -value : value;
}

// Writes the shortest text with the given significant digits in the runtime's style.
template <class T> QString shortestText(T value, int digits)
{
    // Negative zero also compares equal to 0, which keeps "-0" out of the text.
    if (value == 0)
        return QStringLiteral("0");
    char buffer[64];
    // The general format drops trailing zeros and changes to exponent form when the decimal
    // exponent is below -4 or reaches digits: with 15 digits, 1e14 is written out in full and 1e15
    // gives "1e+15".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general,
                                      digits);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    text.replace(u'e', u'E');
    return text;
}

} // namespace

// Read once from the user's locale; the program only runs under British settings, whose symbols are
// the fall-back when the locale names none.
const NumberSymbols &numberSymbols()
{
    static const NumberSymbols symbols = [] {
        const QLocale locale = QLocale::system();
        NumberSymbols s{locale.decimalPoint(), locale.groupSeparator(),
                        locale.currencySymbol(QLocale::CurrencySymbol)};
        // An empty symbol matches nothing in the reader, so without this fall-back "1.5" would not
        // parse.
        if (s.decimalPoint.isEmpty())
            s.decimalPoint = QStringLiteral(".");
        if (s.groupSeparator.isEmpty())
            s.groupSeparator = QStringLiteral(",");
        if (s.currencySymbol.isEmpty())
            s.currencySymbol = QStringLiteral("£");
        return s;
    }();
    return symbols;
}

std::optional<double> parseNumericText(const QString &text)
{
    return NumberReader(text, numberSymbols()).read();
}

double Val(const QString &text)
{
    QString s;
    for (QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n')
            s += c;
    if (s.startsWith(u'&')) {
        const QChar kind = s.size() > 1 ? s[1].toUpper() : QChar();
        if (kind != u'H' && kind != u'O')
            return 0;
        const int radix = kind == u'H' ? 16 : 8;
        qsizetype end = 2;
        // Each character is tried alone and the first invalid one ends the number: "&H1FZ"
        // converts "1F" to 31. The test is whether a value came back, so the digit 0 does not stop
        // the loop.
        while (end < s.size() && radixValue(s.mid(end, 1), radix))
            ++end;
        const auto value = radixValue(s.mid(2, end - 2), radix);
        if (!value)
            RuntimeError::raise(ErrOverflow);
        return *value;
    }
    std::string ascii;
    qsizetype i = 0;
    auto digits = [&] {
        const auto before = ascii.size();
        while (i < s.size() && s[i] >= u'0' && s[i] <= u'9')
            ascii += static_cast<char>(s[i++].unicode());
        return ascii.size() > before;
    };
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
        ascii += static_cast<char>(s[i++].unicode());
    bool any = digits();
    if (i < s.size() && s[i] == u'.') {
        ascii += '.';
        ++i;
        // digits() must come first: in the other order a true any would skip the call and leave
        // the fraction unread.
        any = digits() || any;
    }
    if (!any)
        return 0;
    if (i < s.size() && (s[i].toUpper() == u'E' || s[i].toUpper() == u'D')) {
        // Kept so that an exponent without digits can be dropped: "1e+" gives 1.
        const std::string mantissa = ascii;
        ascii += 'e';
        ++i;
        if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
            ascii += static_cast<char>(s[i++].unicode());
        if (!digits())
            ascii = mantissa;
    }
    // from_chars accepts a leading minus but no plus.
    if (ascii.front() == '+')
        ascii.erase(0, 1);
    const double value = fromAscii(ascii);
    if (std::isinf(value))
        RuntimeError::raise(ErrOverflow);
    return value;
}

QString singleText(float value)
{
    return shortestText(value, 7);
}

QString doubleText(double value)
{
    return shortestText(value, 15);
}

QString currencyText(Currency value)
{
    const bool negative = value.scaled < 0;
    // Work in unsigned so that the most negative amount has a magnitude too.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value.scaled)
                                             : static_cast<std::uint64_t>(value.scaled);
    QString text = QString::number(magnitude / Currency::kScale);
    const std::uint64_t fraction = magnitude % Currency::kScale;
    if (fraction != 0) {
        // The leading zeros carry the place value: 10500 leaves the fraction 500, padded to "0500"
        // and cut to "05", which gives "1.05".
        QString digits = QString::number(fraction).rightJustified(4, u'0');
        while (digits.endsWith(u'0'))
            digits.chop(1);
        text += u'.' + digits;
    }
    return negative ? u'-' + text : text;
}

} // namespace vb
