#pragma once

#include <QString>
#include <QStringList>

// Reading of Format masks, shared by the number and date masks.
namespace vb::masktext {

// One character of a mask; quoted ("...") and escaped (\x) characters are literal.
struct MaskChar {
    QChar c;
    bool literal;
};

inline QList<MaskChar> readMask(const QString &mask)
{
    QList<MaskChar> chars;
    bool quoted = false;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == u'"') {
            quoted = !quoted;
        } else if (quoted) {
            chars.append({c, true});
        } else if (c == u'\\') {
            if (++i < mask.size())
                chars.append({mask[i], true});
        } else {
            chars.append({c, false});
        }
    }
    return chars;
}

// Splits a mask at every ";" outside quoted text; the sections keep their quotes.
inline QStringList splitSections(const QString &mask)
{
    QStringList sections(QString{});
    bool quoted = false;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == u'"')
            quoted = !quoted;
        if (!quoted && c == u'\\' && i + 1 < mask.size()) {
            sections.last() += c;
            sections.last() += mask[++i];
            continue;
        }
        if (!quoted && c == u';')
            sections.append(QString{});
        else
            sections.last() += c;
    }
    return sections;
}

} // namespace vb::masktext
