/*
 * Plays the user for the program's prompts. A test queues expectations, and each prompt the
 * program raises goes through take, which records it, compares it with the front of the queue,
 * checks its details and hands back the scripted answer. A prompt that does not fit fails the test
 * and throws; expectations left over are reported by verify. The object is the installed answerer
 * from its construction to its destruction.
 */
#include "tests/support/ScriptedAnswerer.h"

#include "platform/ui/Interaction.h"

#include <gtest/gtest.h>

namespace pelmartest {

// The lambdas here and in the helpers below capture by value, as a matcher is kept in the queue
// long after the caller's string is gone.
TextMatcher::TextMatcher(const QString &exact)
    : TextMatcher([exact](const QString &text) { return text == exact; },
                  QStringLiteral("\"%1\"").arg(exact))
{
}

TextMatcher::TextMatcher(std::function<bool(const QString &)> test, QString description)
    : m_test(std::move(test)), m_description(std::move(description))
{
}

TextMatcher TextMatcher::startsWith(const QString &start)
{
    return TextMatcher([start](const QString &text) { return text.startsWith(start); },
                       QStringLiteral("starting \"%1\"").arg(start));
}

TextMatcher TextMatcher::contains(const QString &part)
{
    return TextMatcher([part](const QString &text) { return text.contains(part); },
                       QStringLiteral("containing \"%1\"").arg(part));
}

TextMatcher TextMatcher::matches(const QRegularExpression &pattern)
{
    return TextMatcher([pattern](const QString &text) { return pattern.match(text).hasMatch(); },
                       QStringLiteral("matching /%1/").arg(pattern.pattern()));
}

TextMatcher TextMatcher::any()
{
    return TextMatcher([](const QString &) { return true; }, QStringLiteral("any text"));
}

// The setters return the expectation itself so that calls can be chained; a detail that is not set
// is not checked.
ScriptedAnswerer::Expectation &ScriptedAnswerer::Expectation::title(const QString &title)
{
    m_title = title;
    return *this;
}

ScriptedAnswerer::Expectation &ScriptedAnswerer::Expectation::buttons(int buttons)
{
    m_buttons = buttons;
    return *this;
}

ScriptedAnswerer::Expectation &ScriptedAnswerer::Expectation::icon(int icon)
{
    m_icon = icon;
    return *this;
}

ScriptedAnswerer::Expectation &ScriptedAnswerer::Expectation::defaultButton(int number)
{
    m_defaultButton = number;
    return *this;
}

ScriptedAnswerer::Expectation &ScriptedAnswerer::Expectation::proposing(const QString &defaultText)
{
    m_defaultText = defaultText;
    return *this;
}

// The checks use EXPECT, so one prompt can report several wrong details and still gets its answer.
void ScriptedAnswerer::Expectation::check(const ui::Prompt &prompt) const
{
    const std::string what = ui::describe(prompt).toStdString();
    if (m_title) {
        EXPECT_EQ(prompt.title.toStdString(), m_title->toStdString()) << "title of " << what;
    }
    if (m_buttons) {
        EXPECT_EQ(prompt.buttons, *m_buttons) << "buttons of " << what;
    }
    if (m_icon) {
        EXPECT_EQ(prompt.icon, *m_icon) << "icon of " << what;
    }
    if (m_defaultButton) {
        EXPECT_EQ(prompt.defaultButton, *m_defaultButton) << "default button of " << what;
    }
    if (m_defaultText) {
        EXPECT_EQ(prompt.defaultText.toStdString(), m_defaultText->toStdString()) << "proposal of " << what;
    }
    // A user could not press a button that is not there: vbNo scripted for a box with only OK
    // fails here. Input boxes and choosers have no such check.
    if (prompt.kind == ui::PromptKind::Message && !ui::answersOf(prompt.buttons).contains(m_answer))
        ADD_FAILURE() << "the script answers " << m_answer << " to " << what << ", which has no such button";
}

// m_previous is declared last, so the other members are ready by the time this object is
// installed.
ScriptedAnswerer::ScriptedAnswerer()
    : m_previous(ui::installAnswerer(this))
{
}

// Puts back the answerer found at construction, so nested ones must be destroyed in reverse order.
ScriptedAnswerer::~ScriptedAnswerer()
{
    verify();
    ui::installAnswerer(m_previous);
}

ScriptedAnswerer::Expectation &ScriptedAnswerer::expect(TextMatcher text, int answer)
{
    // Adding to the end of a deque leaves references to its elements valid, so the returned one
    // can be used after further calls, until take removes the expectation.
    Expectation &e = m_expected.emplace_back(Expectation(ui::PromptKind::Message, std::move(text)));
    e.m_answer = answer;
    return e;
}

ScriptedAnswerer::Expectation &ScriptedAnswerer::expectInput(TextMatcher prompt, const QString &answer)
{
    Expectation &e = m_expected.emplace_back(Expectation(ui::PromptKind::Input, std::move(prompt)));
    e.m_textAnswer = answer;
    return e;
}

ScriptedAnswerer::Expectation &ScriptedAnswerer::expectChooser(ui::PromptKind kind, TextMatcher caption,
                                                                const QString &answer)
{
    Expectation &e = m_expected.emplace_back(Expectation(kind, std::move(caption)));
    e.m_textAnswer = answer;
    return e;
}

QStringList ScriptedAnswerer::messages() const
{
    QStringList texts;
    for (const ui::Prompt &p : m_prompts)
        if (p.kind == ui::PromptKind::Message)
            texts.append(p.text);
    return texts;
}

// Clearing the queue keeps a second call, such as the destructor's, from reporting the same
// prompts again.
void ScriptedAnswerer::verify()
{
    for (const Expectation &e : m_expected)
        ADD_FAILURE() << "expected prompt " << e.m_text.description().toStdString() << " never came";
    m_expected.clear();
}

const ScriptedAnswerer::Expectation &ScriptedAnswerer::take(const ui::Prompt &prompt)
{
    // Recorded before any comparison, so prompts() also holds the one that made the test fail.
    m_prompts.append(prompt);
    const std::string what = ui::describe(prompt).toStdString();
    if (m_expected.empty()) {
        ADD_FAILURE() << "unexpected " << what;
        throw UnexpectedPrompt("unexpected " + what);
    }
    const Expectation &next = m_expected.front();
    // Only the front is compared, which is what enforces the order. On a mismatch it stays queued,
    // so verify reports it as well.
    if (next.m_kind != prompt.kind || !next.m_text(prompt.text)) {
        ADD_FAILURE() << "unexpected " << what << "; the script expected "
                      << next.m_text.description().toStdString();
        throw UnexpectedPrompt("unexpected " + what);
    }
    // The copy outlives pop_front, which destroys what next refers to. The returned reference
    // holds until the following prompt replaces m_current.
    m_current = next;
    m_expected.pop_front();
    m_current->check(prompt);
    return *m_current;
}

int ScriptedAnswerer::answerMessage(const ui::Prompt &prompt)
{
    return take(prompt).m_answer;
}

QString ScriptedAnswerer::answerText(const ui::Prompt &prompt)
{
    return take(prompt).m_textAnswer;
}

bool ScriptedAnswerer::openUrl(const QUrl &url)
{
    m_urls.append(url.isLocalFile() ? url.toLocalFile() : url.toString());
    return true;
}

} // namespace pelmartest
