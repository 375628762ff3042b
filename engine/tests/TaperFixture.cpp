/*
 * Builds a fresh database from the delivery's data files and opens it for the test. The build has
 * to come first, and both steps need the same password; PELMAR_SOURCE_DIR has to name the source
 * folder.
 */
#include "engine/tests/TaperFixture.h"

#include "delivery/DeliveredDatabase.h"
#include "platform/db/DBEngine.h"

namespace pelmartest {

DeliveredDatabaseTest::DeliveredDatabaseTest()
    : m_path(env.programFolder() + QStringLiteral("/Database/Pelmar.mdb")),
      m_password(QStringLiteral("engine-test-key"))
{
    DeliveredDatabase::build(m_path, m_password, qEnvironmentVariable("PELMAR_SOURCE_DIR") +
                                                     QStringLiteral("/delivery/data"));
    m_database = db::DBEngine::OpenDatabase(m_path, false, false, DeliveredDatabase::connectString(m_password));
}

DeliveredDatabaseTest::~DeliveredDatabaseTest()
{
    // Skips a database that the test has already closed.
    if (m_database.IsOpen())
        m_database.Close();
}

} // namespace pelmartest
