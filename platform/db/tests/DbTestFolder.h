#pragma once

#include "platform/basic/RuntimeError.h"
#include "platform/db/DBEngine.h"

#include <QString>
#include <QTemporaryDir>
#include <functional>

#include <gtest/gtest.h>

namespace dbtest {

inline const QString kPassword = QStringLiteral("s3cr'et;pw");
inline const QString kConnect = QStringLiteral(";pwd=") + kPassword;

/** A temporary folder for database files of one test. */
class DbTestFolder {
public:
    QString path(const QString &name) const { return m_dir.path() + QLatin1Char('/') + name; }
    // Creates an encrypted database and runs the statements on it.
    db::Database create(const QString &name, const QStringList &statements = {}, const QString &connect = kConnect)
    {
        db::Database d = db::DBEngine::CreateDatabase(path(name), connect);
        for (const QString &sql : statements)
            d.Execute(sql);
        return d;
    }

private:
    QTemporaryDir m_dir;
};

// Returns the Jet error number that the call raises, or 0 when it raises none.
inline int errorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const vb::RuntimeError &e) {
        return e.number();
    }
    return 0;
}

} // namespace dbtest
