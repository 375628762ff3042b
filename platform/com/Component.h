#pragma once

#include <QString>

#include <iterator>
#include <span>

namespace com {

/**
 * The base of every object a component library creates. The host creates it by class
 * identifier (createObject) and casts it to the class's interface, declared in a header that
 * component and host share.
 */
class IUnknownLike {
public:
    virtual ~IUnknownLike();
};

/** One creatable class of a component library. */
struct ClassEntry {
    const char *clsid;  // "{6B1F5C2E-...}"
    const char *progId; // "Norrow.clsUpdCheck"
    IUnknownLike *(*create)();
};

// The names of the entry points every component library exports with C linkage:
//   IUnknownLike *PelmarCreateObject(const char *clsid)  - a new object, nullptr for a class not its own
//   int PelmarRegisterServer()                           - registers its classes; 0 on success
//   int PelmarUnregisterServer()                         - removes them; 0 on success
inline constexpr char kCreateObjectEntry[] = "PelmarCreateObject";
inline constexpr char kRegisterServerEntry[] = "PelmarRegisterServer";
inline constexpr char kUnregisterServerEntry[] = "PelmarUnregisterServer";

using CreateObjectFunction = IUnknownLike *(*)(const char *clsid);
using RegisterServerFunction = int (*)();

// What the entry points do, given the library's class table; anchor is any address inside
// the library, by which it finds its own file.
IUnknownLike *createFromTable(std::span<const ClassEntry> classes, const char *clsid);
int registerTable(std::span<const ClassEntry> classes, const void *anchor);
int unregisterTable(std::span<const ClassEntry> classes);

} // namespace com

// Defines the exported entry points of a component library from its table of classes:
//   const com::ClassEntry kClasses[] = {{"{...}", "Norrow.clsUpdCheck", [] () -> com::IUnknownLike * { ... }}};
//   PELMAR_COMPONENT_CLASSES(kClasses)
#define PELMAR_COMPONENT_CLASSES(table)                                                                        \
    extern "C" __attribute__((visibility("default"))) com::IUnknownLike *PelmarCreateObject(const char *clsid) \
    {                                                                                                          \
        return com::createFromTable(table, clsid);                                                             \
    }                                                                                                          \
    extern "C" __attribute__((visibility("default"))) int PelmarRegisterServer()                               \
    {                                                                                                          \
        /* The table, not an exported entry point: every component exports the same names, and */         \
        /* the loader may resolve those to whichever component was loaded first. */                         \
        return com::registerTable(table, static_cast<const void *>(std::data(table)));                        \
    }                                                                                                          \
    extern "C" __attribute__((visibility("default"))) int PelmarUnregisterServer()                             \
    {                                                                                                          \
        return com::unregisterTable(table);                                                                    \
    }
