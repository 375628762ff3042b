#pragma once

#include <QString>

#include <functional>

namespace modSetupGlobal {

/**
 * The error handling of the database upgrade chain. Each operation of a step runs through run():
 * a failure shows "Unable to update. " with the error, " - " and the step's label (critical, OK,
 * "Pelmar ERROR") and runs the operation again, at most three attempts in all; when the third
 * attempt fails too, run() throws Stopped and the chain ends there. An error 3265 during
 * "19 June 2001" is not reported: it marks the newer taper table missing and the chain goes on.
 *
 *     UpgradeChainRunner chain;
 *     chain.beginStep("17 September 2001");
 *     chain.run([&] { AddFieldIfMissing(dbMain, "tblAcquisition", "blnRebase", 1); });
 */
class UpgradeChainRunner {
public:
    // Thrown by run() when an operation failed on every attempt.
    struct Stopped {};

    static constexpr int kMaxAttempts = 3;

    // Starts a step: sets its label and clears the newer-taper-table mark.
    void beginStep(const QString &label);
    // Changes the label within a step (the annual exemption lines carry labels of their own).
    void setLabel(const QString &label) { m_label = label; }
    const QString &label() const { return m_label; }

    // Runs one operation under the chain's error handling; see the class comment.
    void run(const std::function<void()> &operation);

    // True when the lookup of the newer taper table failed with 3265 in this step.
    bool newerTaperTableMissing() const { return m_newerTaperTableMissing; }

private:
    QString m_label;
    bool m_newerTaperTableMissing = false;
};

} // namespace modSetupGlobal
