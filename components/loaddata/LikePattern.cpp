/*
 * Matches text against a like-pattern by walking both from the left, one character of text for
 * each pattern element. Only "*" branches: it tries the rest of the pattern at each later position
 * by recursion. The match must use up the whole text as well as the pattern.
 */
#include "components/loaddata/LikePattern.h"

namespace Selvane {

namespace {

// Matches one bracketed list at pattern[p] (just after "[") against c; sets end past the "]".
// Returns false for a list without its closing bracket, which then matches nothing.
bool matchesList(const QString &pattern, qsizetype p, QChar c, qsizetype &end, bool &ok)
{
    const bool negate = p < pattern.size() && pattern[p] == u'!';
    if (negate)
        ++p;
    bool found = false;
    bool first = true;
    // first lets a "]" right after the opening bracket (or after "!") count as a member, so "[]a]"
    // holds "]" and "a".
    for (; p < pattern.size() && (first || pattern[p] != u']'); first = false) {
        QChar low = pattern[p];
        QChar high = low;
        // A "-" just before the closing bracket is a plain member: "[a-]" holds "a" and "-".
        if (p + 2 < pattern.size() && pattern[p + 1] == u'-' && pattern[p + 2] != u']') {
            high = pattern[p + 2];
            p += 3;
        } else {
            ++p;
        }
        if (c >= low && c <= high)
            found = true;
    }
    ok = p < pattern.size();
    // Points past the pattern when the list is unclosed, so the caller must check ok before using
    // it.
    end = p + 1;
    return found != negate;
}

bool matchFrom(const QString &text, qsizetype t, const QString &pattern, qsizetype p)
{
    while (p < pattern.size()) {
        const QChar pc = pattern[p];
        if (pc == u'*') {
            while (p < pattern.size() && pattern[p] == u'*')
                ++p;
            if (p == pattern.size())
                return true;
            // "*main" against "IDmain" fails at 0 and 1 and matches from 2.
            for (qsizetype from = t; from <= text.size(); ++from)
                if (matchFrom(text, from, pattern, p))
                    return true;
            return false;
        }
        if (t >= text.size())
            return false;
        const QChar c = text[t];
        if (pc == u'?') {
            ++p;
        } else if (pc == u'#') {
            if (!c.isDigit())
                return false;
            ++p;
        } else if (pc == u'[') {
            qsizetype end = 0;
            bool ok = false;
            if (!matchesList(pattern, p + 1, c, end, ok) || !ok)
                return false;
            p = end;
        } else {
            if (pc != c)
                return false;
            ++p;
        }
        ++t;
    }
    return t == text.size();
}

} // namespace

bool matchesLike(const QString &text, const QString &pattern)
{
    return matchFrom(text, 0, pattern, 0);
}

} // namespace Selvane
