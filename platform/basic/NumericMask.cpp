/*
 * Writes a number as text under a mask whose sections serve positive, negative, zero and Null
 * values. Each mask is compiled into tokens and a layout, and masktext::readOnce keeps the result.
 * formatNumber picks a section by the value's sign, and formatSection scales the value, gets its
 * decimal digits from roundedDigits and walks the tokens to place them. Rounding and placing work
 * on digit strings, not on doubles, so halves are judged on the decimal digits.
 */
#include "platform/basic/NumericMask.h"

#include "platform/basic/MaskText.h"
#include "platform/basic/NumericText.h"
#include "platform/basic/RuntimeError.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

namespace vb::numericmask {

namespace {

using masktext::MaskChar;

// Zero and Hash are the digit places. Quoted and escaped characters become Literal whatever they
// are, so a quoted "0" takes no digit.
enum class Kind { Zero, Hash, Point, Comma, Percent, Literal };

struct Token {
    Kind kind;
    QChar c;
};

QList<Token> tokens(const QString &section)
{
    QList<Token> result;
    bool pointSeen = false;
    for (const MaskChar &m : masktext::readMask(section)) {
        Kind kind = Kind::Literal;
        if (!m.literal) {
            switch (m.c.unicode()) {
            case u'0': kind = Kind::Zero; break;
            case u'#': kind = Kind::Hash; break;
            case u',': kind = Kind::Comma; break;
            case u'%': kind = Kind::Percent; break;
            // The first unquoted "." is the decimal point; any later one is plain text.
            case u'.': kind = pointSeen ? Kind::Literal : Kind::Point; pointSeen = true; break;
            default: break;
            }
        }
        result.append({kind, m.c});
    }
    return result;
}

bool isPlace(const Token &t)
{
    return t.kind == Kind::Zero || t.kind == Kind::Hash;
}

// Adds one unit in the last place of a digit string, carrying to the left.
void increment(std::string &digits)
{
    for (auto i = digits.rbegin(); i != digits.rend(); ++i) {
        if (*i != '9') {
            ++*i;
            return;
        }
        *i = '0';
    }
    // Reached when every digit was 9, or when there were none: "99" becomes "100" and an empty
    // string becomes "1", which is how 0.5 rounds to 1 with no decimals.
    digits.insert(digits.begin(), '1');
}

// Returns the whole and fraction digits of |value| rounded to `places` decimals, a half away from
// zero, after cutting the value to its significant digits. The whole part has no leading zeros.
std::pair<std::string, std::string> roundedDigits(double value, int significant, int places)
{
    std::string whole, fraction;
    if (value != 0) {
        char buffer[64];
        // Scientific form gives exactly the significant digits asked for, and this first cut
        // removes binary noise. 1.005 is stored slightly too small, but at 15 digits it reads
        // 1.00500000000000, so two places give 1.01.
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                       std::chars_format::scientific, significant - 1).ptr;
        const std::string text(buffer, end);
        const auto e = text.find('e');
        std::string mantissa = text.substr(0, e);
        mantissa.erase(std::remove(mantissa.begin(), mantissa.end(), '.'), mantissa.end());
        const int exponent = std::stoi(text.substr(e + 1));
        if (exponent >= 0) {
            const auto wholeCount = std::size_t(exponent) + 1;
            // Numbers longer than their significant digits are filled with zeros: 1e20 has 15
            // digits here and needs 21.
            mantissa.resize(std::max(mantissa.size(), wholeCount), '0');
            whole = mantissa.substr(0, wholeCount);
            fraction = mantissa.substr(wholeCount);
        } else {
            // Puts back the zeros between the point and the first digit: 0.05 has exponent -2, so
            // one zero goes in front of the 5.
            fraction = std::string(std::size_t(-exponent - 1), '0') + mantissa;
        }
    }
    if (fraction.size() > std::size_t(places)) {
        const bool up = fraction[places] >= '5';
        fraction.resize(places);
        if (up) {
            // Joined so that a carry can run from the fraction into the whole part: 9.99 to one
            // place is "99", becomes "100" and splits into "10" and "0".
            std::string all = whole + fraction;
            increment(all);
            whole = all.substr(0, all.size() - places);
            fraction = all.substr(all.size() - places);
        }
    }
    fraction.resize(places, '0');
    // Also clears a whole part made up of zeros. Zero therefore has no whole digits, and
    // formatSection adds those the mask insists on.
    whole.erase(0, whole.find_first_not_of('0'));
    return {whole, fraction};
}

struct Layout {
    int wholePlaces = 0;
    // Counts the places from the leftmost "0" up to the point, including any "#" after it: "#0##"
    // asks for at least 3 digits.
    int minWholeDigits = 0;
    int fractionPlaces = 0;
    int scaleCommas = 0;
    bool grouping = false;
    bool percent = false;
};

Layout layoutOf(const QList<Token> &t)
{
    Layout l;
    // Without a decimal point this stays past the last token, so the whole mask counts as the
    // whole part.
    qsizetype point = t.size();
    for (qsizetype i = 0; i < t.size(); ++i)
        if (t[i].kind == Kind::Point) {
            point = i;
            break;
        }
    qsizetype firstPlace = -1, lastPlace = -1, firstZero = -1;
    for (qsizetype i = 0; i < point; ++i) {
        if (!isPlace(t[i]))
            continue;
        if (firstPlace < 0)
            firstPlace = i;
        if (firstZero < 0 && t[i].kind == Kind::Zero)
            firstZero = i;
        lastPlace = i;
        ++l.wholePlaces;
        if (firstZero >= 0)
            ++l.minWholeDigits;
    }
    for (qsizetype i = 0; i < point; ++i) {
        // Commas before the first place, or after the point, have no effect. One between places
        // turns on grouping, and those after the last place divide by 1,000 each: "#,##0," does
        // both.
        if (t[i].kind != Kind::Comma || firstPlace < 0 || i < firstPlace)
            continue;
        if (i < lastPlace)
            l.grouping = true;
        else
            ++l.scaleCommas;
    }
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (i > point && isPlace(t[i]))
            ++l.fractionPlaces;
        // A flag and not a count, so two "%" signs still multiply by 100 once.
        if (t[i].kind == Kind::Percent)
            l.percent = true;
    }
    return l;
}

// A section of a mask read once: its tokens, their layout and the kinds of its fraction places.
struct Section {
    QList<Token> tokens;
    Layout layout;
    QList<Kind> fractionKinds;
    bool empty = true;
};

Section compileSection(const QString &text)
{
    Section section;
    // Tells whether the section was written at all, judged on its raw text with quotes included;
    // formatNumber falls back to the first section when this is true.
    section.empty = text.isEmpty();
    section.tokens = tokens(text);
    section.layout = layoutOf(section.tokens);
    bool pastPoint = false;
    for (const Token &token : section.tokens) {
        pastPoint = pastPoint || token.kind == Kind::Point;
        // Adds one entry for each place after the point, which matches layout.fractionPlaces.
        // formatSection relies on that when it indexes this list by fraction digit.
        if (pastPoint && isPlace(token))
            section.fractionKinds.append(token.kind);
    }
    return section;
}

// A whole mask read once: its first three sections, the text of its fourth, and whether it has
// digit places at all.
struct CompiledMask {
    Section sections[3];
    QString nullText;
    bool digitPlaces = false;
};

CompiledMask compileMask(const QString &mask)
{
    CompiledMask compiled;
    const QStringList sections = masktext::splitSections(mask);
    // Sections the mask does not have are compiled from empty text, so they come out marked empty.
    for (int i = 0; i < 3; ++i)
        compiled.sections[i] = compileSection(i < sections.size() ? sections[i] : QString());
    // The Null section is taken as text with its quotes removed; a "0" or "#" in it is shown as
    // that character.
    if (sections.size() >= 4)
        for (const masktext::MaskChar &m : masktext::readMask(sections[3]))
            compiled.nullText += m.c;
    for (const masktext::MaskChar &m : masktext::readMask(mask))
        if (!m.literal && (m.c == u'0' || m.c == u'#'))
            compiled.digitPlaces = true;
    return compiled;
}

std::shared_ptr<const CompiledMask> compiled(const QString &mask)
{
    return masktext::readOnce<CompiledMask>(mask, compileMask);
}

// Works on the absolute value; the sign appears only when showMinus asks for it, in front of
// everything else in the section.
QString formatSection(double value, int significant, const Section &section, bool showMinus)
{
    const QList<Token> &t = section.tokens;
    const Layout &l = section.layout;
    double scaled = std::fabs(value);
    if (l.percent)
        scaled *= 100;
    // Scaling comes before rounding: 1234567 under "#,##0," becomes 1234.567 and then 1,235.
    for (int i = 0; i < l.scaleCommas; ++i)
        scaled /= 1000;
    // A percentage of a number near the largest double has no digits to show.
    if (!std::isfinite(scaled))
        vb::RuntimeError::raise(vb::ErrOverflow);
    // Named variables, not a structured binding: the digit lambda below captures whole.
    std::string whole, fraction;
    std::tie(whole, fraction) = roundedDigits(scaled, significant, l.fractionPlaces);
    // 5 under "000" becomes "005", while zero under "#" keeps no digits and shows none.
    if (whole.size() < std::size_t(l.minWholeDigits))
        whole.insert(0, std::size_t(l.minWholeDigits) - whole.size(), '0');
    // Fraction places "#" drop their trailing zeros.
    const QList<Kind> &fractionKinds = section.fractionKinds;
    std::size_t shown = fraction.size();
    // 1.5 under "0.0#" has the fraction "50"; the last place is "#" over a zero, so one digit is
    // shown.
    while (shown > 0 && fractionKinds[shown - 1] == Kind::Hash && fraction[shown - 1] == '0')
        --shown;

    const NumberSymbols &symbols = numberSymbols();
    const int length = int(whole.size());
    QString out;
    // Room for every digit, its group separators and the mask's other characters: one allocation.
    out.reserve(1 + length + length / 3 * symbols.groupSeparator.size() + int(fraction.size()) + int(t.size()));
    if (showMinus)
        out += u'-';
    // Separators are written along with the digits, counted from the right, so the comma tokens
    // themselves write nothing: 1234 has three digits left after the 1 and becomes 1,234.
    auto emitDigit = [&](int index) {
        out += QChar(whole[index]);
        const int fromRight = length - 1 - index;
        if (l.grouping && fromRight > 0 && fromRight % 3 == 0)
            out += symbols.groupSeparator;
    };
    int wholePlace = 0, fractionPlace = 0;
    bool afterPoint = false;
    for (const Token &token : t) {
        switch (token.kind) {
        case Kind::Zero:
        case Kind::Hash:
            if (afterPoint) {
                if (std::size_t(fractionPlace) < shown)
                    out += QChar(fraction[fractionPlace]);
                ++fractionPlace;
            } else {
                // The first place also takes the digits the mask has no room for: 12345 under "##"
                // writes 1234 at the first place and 5 at the second. With too few digits, the
                // leading places write nothing.
                const int position = l.wholePlaces - 1 - wholePlace; // counted from the right
                if (wholePlace == 0)
                    for (int index = 0; index < length - position; ++index)
                        emitDigit(index);
                else if (position < length)
                    emitDigit(length - 1 - position);
                ++wholePlace;
            }
            break;
        case Kind::Point:
            afterPoint = true;
            // Written even when no fraction digit follows, so 2 under "0.#" gives the digit and a
            // bare point.
            out += symbols.decimalPoint;
            break;
        case Kind::Percent: out += u'%'; break;
        case Kind::Comma: break;
        case Kind::Literal: out += token.c; break;
        }
    }
    return out;
}

} // namespace

bool hasDigitPlaces(const QString &mask)
{
    return compiled(mask)->digitPlaces;
}

// Chooses the section before any rounding. A negative section must show its own sign: -5 under
// "0;(0)" gives (5). Without one, the first section is used and a minus is put in front.
QString formatNumber(double value, int significantDigits, const QString &mask)
{
    const std::shared_ptr<const CompiledMask> c = compiled(mask);
    if (value < 0 && !c->sections[1].empty)
        return formatSection(value, significantDigits, c->sections[1], false);
    if (value == 0 && !c->sections[2].empty)
        return formatSection(value, significantDigits, c->sections[2], false);
    return formatSection(value, significantDigits, c->sections[0], value < 0);
}

QString nullText(const QString &mask)
{
    return compiled(mask)->nullText;
}

} // namespace vb::numericmask
