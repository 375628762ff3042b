#pragma once

#include <QList>
#include <QStringList>

#include <cstdint>

// The class the stand-in for the update checker is registered under in the tests: Norrow's own.
#include "updater/INorrow.h"

/**
 * The test's side of the stand-in for the update checker component: it sets the result that
 * CheckForUpdate gives and reads the calls it had. The stand-in shows nothing.
 *
 *   auto &control = dynamic_cast<TestUpdateCheckerControl &>(modSetupGlobal::UpdateChecker());
 *   control.setResult(1);
 */
class TestUpdateCheckerControl {
public:
    virtual ~TestUpdateCheckerControl() = default;
    virtual void setResult(std::int16_t result) = 0;
    // The arguments of each CheckForUpdate so far, in order.
    virtual QList<QStringList> calls() const = 0;
};
