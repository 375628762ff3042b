// A stand-in for the update checker component, built only for the start-up tests.
#include "startup/tests/TestUpdateChecker.h"

#include <QMap>

namespace {

// Implements both the component's interface and the test's control in one object. This is what
// lets a test take the reference it got through the interface and reach setResult and calls() with
// a dynamic_cast.
class TestUpdateChecker : public Norrow::_clsUpdCheck, public TestUpdateCheckerControl {
public:
    void setResult(std::int16_t result) override { m_result = result; }
    QList<QStringList> calls() const override { return m_calls; }

    // The ten string properties share m_values, each under its own name. One that was never set
    // reads as an empty string, because QMap::value gives a default for a missing key.
    QString ExecutableName() const override { return m_values.value("ExecutableName"); }
    void SetExecutableName(const QString &s) override { m_values["ExecutableName"] = s; }
    QString TempruntimeExename() const override { return m_values.value("TempruntimeExename"); }
    void SetTempruntimeExename(const QString &s) override { m_values["TempruntimeExename"] = s; }
    QString OriginalFilePathLocation() const override { return m_values.value("OriginalFilePathLocation"); }
    void SetOriginalFilePathLocation(const QString &s) override { m_values["OriginalFilePathLocation"] = s; }
    QString UpdateFileLocation() const override { return m_values.value("UpdateFileLocation"); }
    void SetUpdateFileLocation(const QString &s) override { m_values["UpdateFileLocation"] = s; }
    QString OriginalFileVersion() const override { return m_values.value("OriginalFileVersion"); }
    void SetOriginalFileVersion(const QString &s) override { m_values["OriginalFileVersion"] = s; }
    QString NewFileVersion() const override { return m_values.value("NewFileVersion"); }
    void SetNewFileVersion(const QString &s) override { m_values["NewFileVersion"] = s; }
    QString DatabasePath() const override { return m_values.value("DatabasePath"); }
    void SetDatabasePath(const QString &s) override { m_values["DatabasePath"] = s; }
    QString DatabasePassword() const override { return m_values.value("DatabasePassword"); }
    void SetDatabasePassword(const QString &s) override { m_values["DatabasePassword"] = s; }
    QString ScriptFileName() const override { return m_values.value("ScriptFileName"); }
    void SetScriptFileName(const QString &s) override { m_values["ScriptFileName"] = s; }
    QString DllUpdateFileName() const override { return m_values.value("DllUpdateFileName"); }
    void SetDllUpdateFileName(const QString &s) override { m_values["DllUpdateFileName"] = s; }

    // Records the five arguments in parameter order, so calls()[0][3] is the DBPATH of the first
    // call. The path and password are also stored as properties and can be read back through
    // DatabasePath() and DatabasePassword(). The result is whatever setResult gave last,
    // regardless of the arguments.
    std::int16_t CheckForUpdate(const QString &strOriginalFilePath, const QString &runtimeExename,
                                const QString &ActualExeName, const QString &DBPATH, const QString &dbPassword) override
    {
        m_calls.append({strOriginalFilePath, runtimeExename, ActualExeName, DBPATH, dbPassword});
        SetDatabasePath(DBPATH);
        SetDatabasePassword(dbPassword);
        return m_result;
    }
    // The folder and rename operations touch no files, and the renames return 0 whatever result
    // was set for CheckForUpdate.
    void SetUpdateFolder() override {}
    std::int16_t RenameExeFile() override { return 0; }
    std::int16_t RenameExeFile2() override { return 0; }
    std::int16_t RenameExeFileOld() override { return 0; }

private:
    std::int16_t m_result = 0;
    QList<QStringList> m_calls;
    QMap<QString, QString> m_values;
};

// The ids must be the ones StartupFixture registers. Each call of the factory makes a new object,
// with an empty call list and result 0.
const com::ClassEntry kClasses[] = {
    {Norrow::kClsUpdCheckClsid, Norrow::kClsUpdCheckProgId, []() -> com::IUnknownLike * { return new TestUpdateChecker; }},
};

} // namespace

PELMAR_COMPONENT_CLASSES(kClasses)
