/*
 * Pairs a runtime error number with its description: raise looks up the standard text and throws,
 * while the constructor accepts a description of the caller's own.
 */
#include "platform/basic/RuntimeError.h"

namespace vb {

// m_what is built from the member because the parameter has already been moved from; this relies
// on m_description being declared before m_what. Error 6 gives "6: Overflow".
RuntimeError::RuntimeError(int number, QString description)
    : m_number(number), m_description(std::move(description)),
      m_what((QString::number(number) + QStringLiteral(": ") + m_description).toStdString())
{
}

QString RuntimeError::standardDescription(int number)
{
    switch (number) {
    case ErrInvalidCall: return QStringLiteral("Invalid procedure call or argument");
    case ErrOverflow: return QStringLiteral("Overflow");
    case ErrSubscript: return QStringLiteral("Subscript out of range");
    case ErrTypeMismatch: return QStringLiteral("Type mismatch");
    case ErrBadFileName: return QStringLiteral("Bad file name or number");
    case ErrFileNotFound: return QStringLiteral("File not found");
    case ErrPathNotFound: return QStringLiteral("Path not found");
    case ErrInvalidUseOfNull: return QStringLiteral("Invalid use of Null");
    case ErrObjectRequired: return QStringLiteral("Object required");
    case ErrCantCreateObject: return QStringLiteral("ActiveX component can't create object");
    // A number not listed above still gets a text, so raise works for it too.
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

void RuntimeError::raise(int number)
{
    throw RuntimeError(number, standardDescription(number));
}

} // namespace vb
