// A small component for the tests of component registration through an update package.
#include "updater/VersionRecord.h"

#include "platform/com/Component.h"

PELMAR_VERSION_RECORD(1, 0, 0, 1);

namespace {

class TestClass : public com::IUnknownLike {};

const com::ClassEntry kClasses[] = {
    {"{5D0C2B7A-61E4-4F83-9A2C-0B7E3D14F6A9}", "NorrowTest.TestClass", []() -> com::IUnknownLike * { return new TestClass; }},
};

} // namespace

PELMAR_COMPONENT_CLASSES(kClasses)
