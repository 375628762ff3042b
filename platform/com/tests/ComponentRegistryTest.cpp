/*
 * Runs the component registry against the shared libraries named by TEST_COMPONENT_PATH and
 * TEST_COMPONENT_TWIN_PATH: registering, looking up, creating, unregistering, and several ways of
 * failing. Each test first registers what it needs, either through a library's own entry point or,
 * to set up a bad entry, directly with registerClass. errorOf turns a raised error into a value,
 * so that its number and description can be compared.
 */
#include "platform/basic/RuntimeError.h"
#include "platform/com/ComponentRegistry.h"
#include "platform/com/tests/TestGreeter.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QLibrary>

#include <functional>
#include <gtest/gtest.h>

using com::ComponentRegistry;

namespace {

class ComponentRegistryTest : public pelmartest::PelmarTest {
protected:
    const QString component = QStringLiteral(TEST_COMPONENT_PATH);

    // Runs the operation and returns the error it raised, or number 0 when it raised none, so a
    // missing error shows up as a failed comparison. Exceptions of other types pass through.
    static vb::RuntimeError errorOf(const std::function<void()> &operation)
    {
        try {
            operation();
        } catch (const vb::RuntimeError &e) {
            return e;
        }
        return vb::RuntimeError(0, QString());
    }
};

TEST_F(ComponentRegistryTest, CreatesARegisteredClassByProgIdOrClassId)
{
    ComponentRegistry::registerLibrary(component);
    // The ProgID was registered as "ComTest.Greeter"; the lower-case lookup shows that letter case
    // is ignored.
    EXPECT_EQ(ComponentRegistry::clsidOf(QStringLiteral("comtest.greeter")), QLatin1String(kTestGreeterClsid));
    EXPECT_EQ(ComponentRegistry::libraryOf(QLatin1String(kTestGreeterClsid)), component);

    auto byProgId = com::createObjectAs<ITestGreeter>(QLatin1String(kTestGreeterProgId));
    EXPECT_EQ(byProgId->greet(QStringLiteral("Ann")), QStringLiteral("Hello Ann"));
    // The lower-cased clsid has to match twice: in the registry lookup and again in the library's
    // class table.
    auto byClsid = com::createObject(QString::fromLatin1(kTestGreeterClsid).toLower());
    ASSERT_NE(dynamic_cast<ITestGreeter *>(byClsid.get()), nullptr);
    // Both objects are alive here, so different addresses prove that each call made a new one.
    EXPECT_NE(static_cast<void *>(byClsid.get()), static_cast<void *>(byProgId.get()));
}

TEST_F(ComponentRegistryTest, RecordsItsOwnFileWhileAnotherComponentIsLoaded)
{
    // Components the program links are loaded globally, and every component exports the same
    // entry point names.
    QLibrary first(component);
    // Makes this library's symbols visible to those loaded later, so that the twin's entry point
    // names could resolve to this one.
    first.setLoadHints(QLibrary::ExportExternalSymbolsHint);
    ASSERT_TRUE(first.load()) << first.errorString().toStdString();
    const QString twin = QStringLiteral(TEST_COMPONENT_TWIN_PATH);
    ComponentRegistry::registerLibrary(twin);
    // An anchor taken from a shared entry point name could record the first component's path here
    // instead.
    EXPECT_EQ(ComponentRegistry::libraryOf(QLatin1String(kTestGreeterClsid)), twin);
}

TEST_F(ComponentRegistryTest, RefusesAClassThatIsNotRegistered)
{
    const vb::RuntimeError never = errorOf([] { com::createObject(QStringLiteral("Norrow.clsUpdCheck")); });
    EXPECT_EQ(never.number(), 429);
    EXPECT_TRUE(never.description().contains(QStringLiteral("Norrow.clsUpdCheck: not registered")));

    ComponentRegistry::registerLibrary(component);
    ComponentRegistry::unregisterLibrary(component);
    EXPECT_EQ(errorOf([] { com::createObject(QLatin1String(kTestGreeterProgId)); }).number(), 429);
    EXPECT_EQ(errorOf([] { com::createObject(QLatin1String(kTestGreeterClsid)); }).number(), 429);
    // The classes are already gone, so a further removal reports false.
    EXPECT_FALSE(ComponentRegistry::unregisterClass(QLatin1String(kTestGreeterClsid), QLatin1String(kTestGreeterProgId)));
}

TEST_F(ComponentRegistryTest, ReportsTheLoadersTextWhenTheLibraryIsMissingOrBroken)
{
    // Registering accepts a path to a file that does not exist; the file matters only when the
    // library is loaded.
    const QString gone = env.programFolder() + QStringLiteral("/Gone.so");
    ASSERT_TRUE(ComponentRegistry::registerClass(QStringLiteral("{00000000-0000-0000-0000-000000000001}"),
                                                 QStringLiteral("Gone.Class"), gone));
    const vb::RuntimeError missing = errorOf([] { com::createObject(QStringLiteral("Gone.Class")); });
    EXPECT_EQ(missing.number(), 429);
    EXPECT_TRUE(missing.description().contains(QStringLiteral("Gone.so"))) << missing.description().toStdString();

    QFile broken(env.programFolder() + QStringLiteral("/Broken.so"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a library");
    broken.close();
    ASSERT_TRUE(ComponentRegistry::registerClass(QStringLiteral("{00000000-0000-0000-0000-000000000002}"),
                                                 QStringLiteral("Broken.Class"), broken.fileName()));
    EXPECT_EQ(errorOf([] { com::createObject(QStringLiteral("Broken.Class")); }).number(), 429);
    // The same broken file gives 48 when registered but 429 when an object is created, since
    // createObject reports all its own failures under one number.
    EXPECT_EQ(errorOf([&] { ComponentRegistry::registerLibrary(broken.fileName()); }).number(), 48);
}

TEST_F(ComponentRegistryTest, RefusesAClassItsLibraryDoesNotServeOrAWrongInterface)
{
    // The library loads, but its table lacks this clsid, so its entry point returns nullptr.
    ASSERT_TRUE(ComponentRegistry::registerClass(QStringLiteral("{00000000-0000-0000-0000-000000000003}"),
                                                 QStringLiteral("Other.Class"), component));
    EXPECT_EQ(errorOf([] { com::createObject(QStringLiteral("Other.Class")); }).number(), 429);

    // Here the object is created and only the cast to IOther fails. createObjectAs still owns it
    // at that point, so it is freed as the error is raised.
    struct IOther : com::IUnknownLike {};
    ComponentRegistry::registerLibrary(component);
    EXPECT_EQ(errorOf([] { com::createObjectAs<IOther>(QLatin1String(kTestGreeterProgId)); }).number(), 13);
}

} // namespace
