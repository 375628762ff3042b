/*
 * A small component library with one class, a greeter, whose table PELMAR_COMPONENT_CLASSES turns
 * into the exported entry points.
 */
#include "platform/com/tests/TestGreeter.h"

namespace {

class Greeter : public ITestGreeter {
public:
    QString greet(const QString &name) override { return QStringLiteral("Hello ") + name; }
};

const com::ClassEntry kClasses[] = {
    {kTestGreeterClsid, kTestGreeterProgId, []() -> com::IUnknownLike * { return new Greeter; }},
};

} // namespace

PELMAR_COMPONENT_CLASSES(kClasses)
