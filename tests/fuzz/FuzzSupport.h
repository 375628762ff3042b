#pragma once

#include "platform/ui/Answerer.h"
#include "tests/support/TestEnvironment.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <cstddef>
#include <cstdint>

/*
 * What every fuzz target shares: a headless Qt application under British settings, a fresh set of
 * folders per input, the splitting of an input into parts, and the one way a target reports that
 * the safe outcome did not hold (an abort, which libFuzzer records as a crash with its input).
 */
namespace pelmarfuzz {

// The parts of an input are separated by this line (the seeds stay readable).
inline constexpr char kSeparator[] = "\n--8<--\n";

// Starts the application once per process (the targets' LLVMFuzzerInitialize does).
void startQt(int *argc, char ***argv);

// Reports a broken promise with the detail given and aborts.
[[noreturn]] void fail(const QString &what);
inline void require(bool ok, const QString &what)
{
    if (!ok)
        fail(what);
}

// Splits an input at every separator line; parts beyond count - 1 stay joined in the last part.
QList<QByteArray> split(const std::uint8_t *data, std::size_t size, int count);

QByteArray readFile(const QString &path);
bool writeFile(const QString &path, const QByteArray &bytes);
// Every file and link below folder (relative paths) with its content or link target.
QMap<QString, QByteArray> snapshot(const QString &folder);

/**
 * A fresh place for one input: the test environment's own program, user and machine folders, with
 * the start-up state and the database layer's kept connections as at the beginning of a run.
 */
class World : public pelmartest::TestEnvironment {
public:
    World();
    ~World();
};

/**
 * Answers every prompt as a user who declines: Cancel or No where the box has them, else its
 * default button; an empty text for input boxes and choosers. More than a hundred prompts for
 * one input is taken for a loop that never ends.
 */
class DecliningAnswerer : public ui::Answerer {
public:
    DecliningAnswerer();
    ~DecliningAnswerer() override;

    int answerMessage(const ui::Prompt &prompt) override;
    QString answerText(const ui::Prompt &prompt) override;
    bool openUrl(const QUrl &) override { return false; }
    bool hasDefaultPrinter() override { return false; }

    const QList<ui::Prompt> &prompts() const { return m_prompts; }

private:
    void record(const ui::Prompt &prompt);

    QList<ui::Prompt> m_prompts;
    ui::Answerer *m_previous = nullptr;
};

} // namespace pelmarfuzz
