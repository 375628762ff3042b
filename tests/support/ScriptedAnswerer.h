#pragma once

#include "platform/ui/Answerer.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>

namespace pelmartest {

/** A test of a prompt's text: exact by default, or a predicate made by the helpers below. */
class TextMatcher {
public:
    TextMatcher(const char *exact) : TextMatcher(QString::fromUtf8(exact)) {}
    TextMatcher(const QString &exact);

    static TextMatcher startsWith(const QString &start);
    static TextMatcher contains(const QString &part);
    static TextMatcher matches(const QRegularExpression &pattern);
    static TextMatcher any();

    bool operator()(const QString &text) const { return m_test(text); }
    const QString &description() const { return m_description; }

private:
    TextMatcher(std::function<bool(const QString &)> test, QString description);

    std::function<bool(const QString &)> m_test;
    QString m_description;
};

/** Raised to the code under test when a prompt comes that the script did not expect. */
class UnexpectedPrompt : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/**
 * Answers the program's prompts from a script, records every prompt, and fails the test on a
 * prompt it was not told to expect (a GoogleTest failure, then UnexpectedPrompt is thrown so the
 * code under test cannot loop on it). Expected prompts must come in the order they were given.
 *
 *   answers.expect("Do you wish to take a Backup now?", ui::vbNo).icon(ui::vbQuestion);
 *   answers.expectInput(TextMatcher::startsWith("The Pelmar.mdb cannot be found"), path);
 *
 * Installs itself while it lives; verify() (run by the destructor) reports prompts that never came.
 */
class ScriptedAnswerer : public ui::Answerer {
public:
    /** One expected prompt; the setters add checks of what the prompt shows. */
    class Expectation {
    public:
        Expectation &title(const QString &title);
        Expectation &buttons(int buttons);
        Expectation &icon(int icon);
        Expectation &defaultButton(int number);
        Expectation &proposing(const QString &defaultText);

    private:
        friend class ScriptedAnswerer;
        Expectation(ui::PromptKind kind, TextMatcher text) : m_kind(kind), m_text(std::move(text)) {}
        void check(const ui::Prompt &prompt) const;

        ui::PromptKind m_kind;
        TextMatcher m_text;
        int m_answer = 0;
        QString m_textAnswer;
        std::optional<QString> m_title;
        std::optional<int> m_buttons;
        std::optional<int> m_icon;
        std::optional<int> m_defaultButton;
        std::optional<QString> m_defaultText;
    };

    ScriptedAnswerer();
    ~ScriptedAnswerer() override;
    ScriptedAnswerer(const ScriptedAnswerer &) = delete;
    ScriptedAnswerer &operator=(const ScriptedAnswerer &) = delete;

    // Expects a message box whose text matches, answered by answer (vbOK ... vbNo).
    Expectation &expect(TextMatcher text, int answer);
    // Expects an input box whose prompt matches, answered by typing answer (empty: Cancel).
    Expectation &expectInput(TextMatcher prompt, const QString &answer);
    // Expects a file or folder chooser whose caption matches; answer is the path picked (empty: Cancel).
    Expectation &expectChooser(ui::PromptKind kind, TextMatcher caption, const QString &answer);

    // Says whether the printer check finds a default printer (none until told).
    void setDefaultPrinter(bool present) { m_printer = present; }

    // Every prompt shown so far, expected or not, in order.
    const QList<ui::Prompt> &prompts() const { return m_prompts; }
    // The texts of the message boxes shown so far.
    QStringList messages() const;
    // The files and addresses opened so far.
    const QStringList &openedUrls() const { return m_urls; }
    // Returns how many expected prompts have not come yet.
    int pending() const { return int(m_expected.size()); }
    // Fails the test for every expected prompt that has not come, and forgets them.
    void verify();

    int answerMessage(const ui::Prompt &prompt) override;
    QString answerText(const ui::Prompt &prompt) override;
    bool openUrl(const QUrl &url) override;
    bool hasDefaultPrinter() override { return m_printer; }

private:
    const Expectation &take(const ui::Prompt &prompt);

    std::deque<Expectation> m_expected;
    std::optional<Expectation> m_current;
    QList<ui::Prompt> m_prompts;
    QStringList m_urls;
    bool m_printer = false;
    ui::Answerer *m_previous = nullptr;
};

} // namespace pelmartest
