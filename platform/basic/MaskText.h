#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

// Reading of Format masks, shared by the number and date masks.
namespace vb::masktext {

// Returns the mask as compile(mask) reads it, reading each mask only once: the program formats
// with a handful of fixed masks, many times each. A program that made up masks without end would
// start afresh after a few hundred.
template <typename Compiled, typename Compile>
std::shared_ptr<const Compiled> readOnce(const QString &mask, Compile compile)
{
    thread_local QHash<QString, std::shared_ptr<const Compiled>> masks;
    if (auto found = masks.value(mask))
        return found;
    if (masks.size() >= 256)
        masks.clear();
    auto made = std::make_shared<const Compiled>(compile(mask));
    masks.insert(mask, made);
    return made;
}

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
