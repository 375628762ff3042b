#include "startup/UpgradeChainRunner.h"

#include "platform/basic/RuntimeError.h"
#include "platform/db/DbError.h"
#include "platform/ui/Interaction.h"

namespace modSetupGlobal {

namespace {

const QString kNewerTaperTableStep = QStringLiteral("19 June 2001");

} // namespace

void UpgradeChainRunner::beginStep(const QString &label)
{
    m_label = label;
    m_newerTaperTableMissing = false;
}

void UpgradeChainRunner::run(const std::function<void()> &operation)
{
    for (int attempt = 1;; ++attempt) {
        try {
            operation();
            return;
        } catch (const vb::RuntimeError &error) {
            // The test for the newer taper table is its lookup: a missing table is no fault.
            if (error.number() == db::ErrItemNotFound && m_label == kNewerTaperTableStep) {
                m_newerTaperTableMissing = true;
                return;
            }
            ui::MsgBox(QStringLiteral("Unable to update. ") + QString::number(error.number())
                           + QStringLiteral(": ") + error.description() + QStringLiteral(" - ") + m_label,
                       ui::vbCritical + ui::vbOKOnly, QStringLiteral("Pelmar ERROR"));
            // An error that does not go away would show the box for ever; stop the chain instead.
            if (attempt == kMaxAttempts)
                throw Stopped{};
        }
    }
}

} // namespace modSetupGlobal
