/*
 * Runs a table of texts and patterns through matchesLike, covering each kind of pattern element,
 * letter case and whole-text matching.
 */
#include "components/loaddata/LikePattern.h"

#include <gtest/gtest.h>

namespace {

TEST(LikePatternTest, MatchesFieldNamesAsTheKeyFieldPattern)
{
    struct Case {
        const char *text;
        const char *pattern;
        bool matches;
    };
    // "ID[" fails because the text ends before the bracket is read; "[*]" shows that a star inside
    // a list is an ordinary character.
    const Case cases[] = {
        {"IDmain", "IDmain", true},  {"IDmain", "idmain", false}, {"IDmain", "ID*", true},
        {"IDmain", "*main", true},   {"IDmain", "ID?ain", true},  {"IDmain", "ID", false},
        {"ID2", "ID#", true},        {"IDx", "ID#", false},       {"File", "[EF]ile", true},
        {"Tile", "[EF]ile", false},  {"Mile", "[!EF]ile", true},  {"File", "[A-G]ile", true},
        {"", "*", true},             {"ID", "ID[", false},        {"a*b", "a[*]b", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Selvane::matchesLike(QLatin1String(c.text), QLatin1String(c.pattern)), c.matches)
            << c.text << " like " << c.pattern;
}

} // namespace
