#pragma once

#include "engine/clsAssetStatus.h"
#include "engine/clsAssetStatuses.h"
#include "platform/basic/DateFunctions.h"
#include "platform/basic/Variant.h"
#include "platform/db/Database.h"
#include "tests/support/TestEnvironment.h"

#include <QDate>
#include <QString>

#include <initializer_list>
#include <memory>

namespace pelmartest {

// Returns the date written dd/mm/yyyy.
inline vb::Date date(const char *text)
{
    return vb::fromQDate(QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd/MM/yyyy")));
}

// One business or non-business period, dates written dd/mm/yyyy.
struct Period {
    bool business;
    const char *from;
    const char *to;
};

// Fills the asset statuses with the periods, in chain order.
inline void setPeriods(clsAssetStatuses &statuses, std::initializer_list<Period> periods)
{
    AssetStatusCollection collection;
    qint16 chain = 0;
    for (const Period &p : periods) {
        auto status = std::make_shared<clsAssetStatus>();
        status->Business(p.business);
        status->DateMin(date(p.from));
        status->DateMax(date(p.to));
        status->ChainNumber(++chain);
        collection.append(status);
    }
    statuses.assets(collection);
}

/**
 * A test's own copy of the delivered database (its rate tables built from the data files of the
 * delivery), at "Database/Pelmar.mdb" in the test's program folder, open in database().
 */
class DeliveredDatabaseTest : public PelmarTest {
protected:
    DeliveredDatabaseTest();
    ~DeliveredDatabaseTest() override;

    db::Database &database() { return m_database; }
    const QString &path() const { return m_path; }
    const QString &password() const { return m_password; }

private:
    QString m_path;
    QString m_password;
    db::Database m_database;
};

} // namespace pelmartest
