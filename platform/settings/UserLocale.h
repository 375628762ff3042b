#pragma once

#include <QLocale>

namespace settings {

/** The user's regional settings: the system locale, unless a test has chosen another. */
class UserLocale {
public:
    static QLocale current();
    // Makes current() return locale until reset() (the system locale is read once per run).
    static void set(const QLocale &locale);
    static void reset();
};

} // namespace settings
