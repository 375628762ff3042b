/*
 * Does the work behind a component library's exported entry points, driven by its class table:
 * creating an object by class identifier, and recording or removing its classes in the
 * ComponentRegistry.
 */
#include "platform/com/Component.h"

#include "platform/com/ComponentRegistry.h"

#include <dlfcn.h>

#include <QFileInfo>

namespace com {

// Out of line, so the type of every component object is anchored in the platform library.
IUnknownLike::~IUnknownLike() = default;

IUnknownLike *createFromTable(std::span<const ClassEntry> classes, const char *clsid)
{
    const QString wanted = QString::fromLatin1(clsid);
    for (const ClassEntry &entry : classes)
        if (wanted.compare(QLatin1String(entry.clsid), Qt::CaseInsensitive) == 0)
            return entry.create();
    return nullptr;
}

int registerTable(std::span<const ClassEntry> classes, const void *anchor)
{
    // dladdr tells which loaded file holds the anchor address, so the anchor must lie inside the
    // component itself.
    Dl_info info{};
    if (dladdr(anchor, &info) == 0 || !info.dli_fname)
        return 1;
    const QString library = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
    // Stops at the first failure; entries already written stay registered.
    for (const ClassEntry &entry : classes)
        if (!ComponentRegistry::registerClass(QLatin1String(entry.clsid), QLatin1String(entry.progId), library))
            return 1;
    return 0;
}

int unregisterTable(std::span<const ClassEntry> classes)
{
    // Carries on after a failure, so the remaining classes are still removed.
    int result = 0;
    for (const ClassEntry &entry : classes)
        if (!ComponentRegistry::unregisterClass(QLatin1String(entry.clsid), QLatin1String(entry.progId)))
            result = 1;
    return result;
}

} // namespace com
