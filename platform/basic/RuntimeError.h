#pragma once

#include <QString>
#include <exception>
#include <string>

namespace vb {

// Error numbers of the runtime that callers test for.
enum ErrorNumber : int {
    ErrInvalidCall = 5,
    ErrOverflow = 6,
    ErrSubscript = 9,
    ErrTypeMismatch = 13,
    ErrBadFileName = 52,
    ErrFileNotFound = 53,
    ErrPathNotFound = 76,
    ErrInvalidUseOfNull = 94,
    ErrObjectRequired = 424,
    ErrCantCreateObject = 429,
};

/**
 * A runtime error with the number and description that the system's handlers show and test.
 * Thrown by the platform layer wherever the original runtime raised an error.
 */
class RuntimeError : public std::exception {
public:
    RuntimeError(int number, QString description);

    int number() const { return m_number; }
    const QString &description() const { return m_description; }
    const char *what() const noexcept override { return m_what.c_str(); }

    // Returns the runtime's standard description of a number ("Overflow" for 6), or a generic text.
    static QString standardDescription(int number);
    // Throws the error with its standard description.
    [[noreturn]] static void raise(int number);

private:
    int m_number;
    QString m_description;
    std::string m_what;
};

} // namespace vb
