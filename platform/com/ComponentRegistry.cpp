/*
 * Keeps class registrations as default values of registry keys and creates objects from them.
 * createObject turns a ProgID into a clsid and the clsid into a library path, then loads that
 * library and calls its create entry point. registerLibrary and unregisterLibrary work the other
 * way round: they run an entry point in the library, which for a library built with
 * PELMAR_COMPONENT_CLASSES calls back into registerClass or unregisterClass for its table.
 */
#include "platform/com/ComponentRegistry.h"

#include "platform/basic/RuntimeError.h"
#include "platform/settings/RegistryKey.h"

#include <QFileInfo>
#include <QLibrary>

namespace com {

namespace {

constexpr int ErrDllLoad = 48;
constexpr int ErrDllEntryPoint = 453;

QString classKey(const QString &clsid)
{
    return QStringLiteral("Software\\Classes\\CLSID\\") + clsid;
}

QString progIdKey(const QString &progId)
{
    return QStringLiteral("Software\\Classes\\") + progId;
}

bool writeDefault(const QString &key, const QString &value)
{
    std::optional<settings::RegistryKey> k = settings::RegistryKey::create(settings::HKEY_CURRENT_USER, key);
    // The empty name addresses the key's default value.
    return k && k->setValue(QString(), settings::RegistryValue::fromText(value));
}

QString readDefault(const QString &key)
{
    const std::optional<settings::RegistryKey> k = settings::RegistryKey::open(settings::HKEY_CURRENT_USER, key);
    if (!k)
        return QString();
    const std::optional<settings::RegistryValue> v = k->value(QString());
    // A missing key, a missing value and a value of another type all read as empty text, which
    // createObject reports as "not registered".
    return v && v->type == settings::REG_SZ ? v->text : QString();
}

// Removes a key and those of its subkeys named, deepest first.
bool removeKey(const QString &key, const QStringList &subkeys)
{
    // The results for the subkeys are ignored; only removing the key itself decides what is
    // returned.
    for (const QString &sub : subkeys)
        settings::RegistryKey::remove(settings::HKEY_CURRENT_USER, key + QLatin1Char('\\') + sub);
    return settings::RegistryKey::remove(settings::HKEY_CURRENT_USER, key);
}

[[noreturn]] void cannotCreate(const QString &id, const QString &why)
{
    throw vb::RuntimeError(vb::ErrCantCreateObject,
                           vb::RuntimeError::standardDescription(vb::ErrCantCreateObject) + QStringLiteral(" (")
                               + id + QStringLiteral(": ") + why + QLatin1Char(')'));
}

// Returns a pointer into the library after the local QLibrary is gone. That works because the
// destructor of QLibrary does not unload; calling unload() here would leave the pointer dangling.
RegisterServerFunction entryOf(const QString &libraryPath, const char *entry)
{
    QLibrary library(QFileInfo(libraryPath).absoluteFilePath());
    if (!library.load())
        throw vb::RuntimeError(ErrDllLoad, QStringLiteral("Error in loading DLL (") + library.errorString()
                                               + QLatin1Char(')'));
    auto function = reinterpret_cast<RegisterServerFunction>(library.resolve(entry));
    if (!function)
        throw vb::RuntimeError(ErrDllEntryPoint, QStringLiteral("Can't find DLL entry point ")
                                                     + QLatin1String(entry) + QStringLiteral(" in ") + libraryPath);
    return function;
}

} // namespace

bool ComponentRegistry::registerClass(const QString &clsid, const QString &progId, const QString &libraryPath)
{
    // The chain stops at the first write that fails and leaves the earlier ones in place. The
    // ProgID's link comes last, so on a first registration a ProgID resolves only once its class
    // has a library.
    return writeDefault(classKey(clsid) + QStringLiteral("\\InprocServer32"), libraryPath)
           && writeDefault(classKey(clsid) + QStringLiteral("\\ProgID"), progId)
           && writeDefault(progIdKey(progId) + QStringLiteral("\\CLSID"), clsid);
}

bool ComponentRegistry::unregisterClass(const QString &clsid, const QString &progId)
{
    // Both removals run before their results are combined. Joined directly with &&, a missing
    // class key would leave the ProgID behind.
    const bool classRemoved =
        removeKey(classKey(clsid), {QStringLiteral("InprocServer32"), QStringLiteral("ProgID")});
    const bool progIdRemoved = removeKey(progIdKey(progId), {QStringLiteral("CLSID")});
    return classRemoved && progIdRemoved;
}

QString ComponentRegistry::clsidOf(const QString &progId)
{
    return progId.isEmpty() ? QString() : readDefault(progIdKey(progId) + QStringLiteral("\\CLSID"));
}

QString ComponentRegistry::libraryOf(const QString &clsid)
{
    return clsid.isEmpty() ? QString() : readDefault(classKey(clsid) + QStringLiteral("\\InprocServer32"));
}

void ComponentRegistry::registerLibrary(const QString &libraryPath)
{
    if (entryOf(libraryPath, kRegisterServerEntry)() != 0)
        throw vb::RuntimeError(vb::ErrInvalidCall, QStringLiteral("Registration of ") + libraryPath + QStringLiteral(" failed"));
}

void ComponentRegistry::unregisterLibrary(const QString &libraryPath)
{
    if (entryOf(libraryPath, kUnregisterServerEntry)() != 0)
        throw vb::RuntimeError(vb::ErrInvalidCall, QStringLiteral("Unregistration of ") + libraryPath + QStringLiteral(" failed"));
}

std::unique_ptr<IUnknownLike> createObject(const QString &idOrProgId)
{
    // A leading brace marks a clsid, which skips the ProgID lookup. An empty argument gives an
    // empty clsid and ends as "not registered".
    const QString clsid = idOrProgId.startsWith(QLatin1Char('{')) ? idOrProgId : ComponentRegistry::clsidOf(idOrProgId);
    if (clsid.isEmpty())
        cannotCreate(idOrProgId, QStringLiteral("not registered"));
    const QString path = ComponentRegistry::libraryOf(clsid);
    if (path.isEmpty())
        cannotCreate(idOrProgId, QStringLiteral("not registered"));
    QLibrary library(path);
    if (!library.load())
        cannotCreate(idOrProgId, library.errorString());
    auto create = reinterpret_cast<CreateObjectFunction>(library.resolve(kCreateObjectEntry));
    if (!create)
        cannotCreate(idOrProgId, path + QStringLiteral(" is no component library"));
    // The Latin-1 copy lives only until this call returns, so the entry point may not keep the
    // pointer.
    IUnknownLike *object = create(clsid.toLatin1().constData());
    if (!object)
        cannotCreate(idOrProgId, path + QStringLiteral(" does not serve this class"));
    // The caller owns the object. The library stays loaded after the local QLibrary is destroyed,
    // as the object's methods and destructor are code inside it.
    return std::unique_ptr<IUnknownLike>(object);
}

// Lets the createObjectAs template raise error 13 without its header having to include
// RuntimeError.h.
void raiseTypeMismatch()
{
    vb::RuntimeError::raise(vb::ErrTypeMismatch);
}

} // namespace com
