#pragma once

#include "platform/basic/Variant.h"
#include "tests/support/TestEnvironment.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <ostream>

// Shows texts and lists of texts readably in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList &texts, std::ostream *os)
{
    *os << '{' << texts.join(QStringLiteral(" | ")).toStdString() << '}';
}

namespace ui {
class Form;
}
class frmAcq;

namespace pelmartest {

/**
 * Answers the modal windows of a test in the order given: each entry names the form it expects and
 * acts on it as the user would (and closes it). A window that comes unannounced fails the test and is
 * closed.
 *
 *     modals.expect("frmOpen", [](ui::Form &f) { static_cast<frmOpen &>(f).cmdCancel.setValue(true); });
 */
class ModalScript {
public:
    ModalScript();
    ~ModalScript();
    ModalScript(const ModalScript &) = delete;
    ModalScript &operator=(const ModalScript &) = delete;

    void expect(const QString &formName, std::function<void(ui::Form &)> action);
    // The names of the modal windows shown so far, in order.
    const QStringList &shown() const { return m_shown; }
    int pending() const { return int(m_expected.size()); }

private:
    struct Entry {
        QString name;
        std::function<void(ui::Form &)> action;
    };
    std::deque<Entry> m_expected;
    QStringList m_shown;
};

/**
 * Answers as the test's scripted answerer does, but first runs an action while a prompt of the
 * given text is up: what the user could do while the box is on the screen. Installed while it lives.
 */
class ReentrantAnswerer : public ui::Answerer {
public:
    ReentrantAnswerer(ScriptedAnswerer &answers, QString text, std::function<void()> whileUp);
    ~ReentrantAnswerer() override;

    int answerMessage(const ui::Prompt &prompt) override;
    QString answerText(const ui::Prompt &prompt) override;
    bool openUrl(const QUrl &url) override { return m_answers.openUrl(url); }
    bool hasDefaultPrinter() override { return m_answers.hasDefaultPrinter(); }

private:
    void during(const ui::Prompt &prompt);

    ScriptedAnswerer &m_answers;
    QString m_text;
    std::function<void()> m_whileUp;
    ui::Answerer *m_previous = nullptr;
    bool m_inside = false;
};

/**
 * A test's own installation, started as the program starts: a copy of the delivered database and
 * installation settings in the test's program folder, the test stand-in for the update checker, the
 * record picker and a stand-in for the backup component registered, and (after startUp) the set-up
 * run, so that the active-details object holds the open database.
 */
class ShellTest : public PelmarTest {
protected:
    ShellTest();
    ~ShellTest() override;

    // Runs the start-up's set-up: settings, the database opened, its content brought up to date.
    void startUp();
    // Starts up and shows the main window; its open dialog is cancelled.
    void showMainWindow();

    // A client and an acquisition stored as a saved one would be; returns the acquisition's ID.
    // An ID of 0 takes the next number of the table.
    qint32 storeAcquisition(const QString &saveTitle, const QString &client, const char *modified = "01/02/2010",
                            const char *created = "01/01/2010", bool individual = true, qint32 id = 0);
    qint32 storeClient(const QString &name, const QString &reference, const vb::Variant &individual);
    // Child rows of each of the three child tables for the acquisition ID.
    void storeChildRows(qint32 acquisitionId);
    int rowCount(const QString &sql);
    QString setting(const QString &key, const QString &defaultValue = QStringLiteral("(none)"));
    void store(const QString &key, const QString &value);

    QString databasePath() const;
    // The stand-in backup component's report of a call, as its box shows it.
    static QString backupCall(int job, bool databaseOpen);

    ModalScript modals;
};

} // namespace pelmartest
