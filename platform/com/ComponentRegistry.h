#pragma once

#include "platform/com/Component.h"

#include <QString>

#include <memory>

namespace com {

/**
 * The component registry: which library serves which class. Kept in the current user's registry,
 * as per-user registrations are kept on Windows (an installation belongs to one user):
 *   Software\Classes\CLSID\{clsid}\InprocServer32  (default) = the library's full path
 *   Software\Classes\CLSID\{clsid}\ProgID          (default) = the ProgID
 *   Software\Classes\<ProgID>\CLSID                (default) = the clsid
 * Class identifiers ignore letter case, as registry names do.
 */
class ComponentRegistry {
public:
    // Records a class; false when the registry cannot be written.
    static bool registerClass(const QString &clsid, const QString &progId, const QString &libraryPath);
    // Forgets a class; false when it was not registered.
    static bool unregisterClass(const QString &clsid, const QString &progId);

    // Returns the clsid registered for a ProgID, "" when none.
    static QString clsidOf(const QString &progId);
    // Returns the library registered for a clsid, "" when none.
    static QString libraryOf(const QString &clsid);

    // Loads a component library and runs its registration entry point, as regsvr32 does.
    // Raises vb::RuntimeError 48 when it will not load (with the loader's text), 453 when it has
    // no such entry point, 5 when its registration failed.
    static void registerLibrary(const QString &libraryPath);
    static void unregisterLibrary(const QString &libraryPath);
};

// Creates an object of a registered class, named by clsid ("{...}") or ProgID. Raises
// vb::RuntimeError 429 when the class is not registered or its library will not load or create
// it; the description says why, with the loader's own text.
std::unique_ptr<IUnknownLike> createObject(const QString &idOrProgId);

// createObject cast to the class's interface T; raises vb::RuntimeError 13 when the object has none.
template <class T>
std::unique_ptr<T> createObjectAs(const QString &idOrProgId);

[[noreturn]] void raiseTypeMismatch();

template <class T>
std::unique_ptr<T> createObjectAs(const QString &idOrProgId)
{
    std::unique_ptr<IUnknownLike> object = createObject(idOrProgId);
    T *typed = dynamic_cast<T *>(object.get());
    if (!typed)
        raiseTypeMismatch();
    object.release();
    return std::unique_ptr<T>(typed);
}

} // namespace com
