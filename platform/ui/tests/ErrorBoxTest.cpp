/*
 * Runs a step through runWithErrorBox with scripted answers and checks how many attempts it made
 * and what it returned. The boxes expected are queued in the order they should appear, before the
 * step runs, and a counter inside the step decides which attempts raise an error.
 */
#include "platform/basic/RuntimeError.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/Interaction.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace ui;

namespace {

struct ErrorBoxCase {
    const char *name;
    // 5 is more than the three attempts allowed, so such a step never succeeds.
    int failures;             // how many attempts raise before the step succeeds
    std::vector<int> answers; // the user's answers to the error boxes, in order
    int attempts;
    int result;
    bool ignoredNote;
    bool finalReport;
};

void PrintTo(const ErrorBoxCase &c, std::ostream *os) { *os << c.name; }


// The step's name as passed to runWithErrorBox, then the error's number and description.
const QString kText = QStringLiteral("Error occured in SetupDetails LINE: 9\n6: Overflow");

class ErrorBoxTest : public pelmartest::PelmarTest, public ::testing::WithParamInterface<ErrorBoxCase> {};

TEST_P(ErrorBoxTest, RunsTheStepAndFollowsTheAnswer)
{
    const ErrorBoxCase &c = GetParam();
    for (int answer : c.answers)
        env.answers().expect(kText, answer).icon(vbCritical).buttons(vbAbortRetryIgnore).title(QStringLiteral("Pelmar"));
    if (c.ignoredNote)
        env.answers().expect("Please note that instabilities may occur in the application.", vbOK)
            .title(QStringLiteral("Error Ignored")).icon(vbInformation).buttons(vbOKOnly);
    // After the third Retry the step is not run again: the same text comes once more with only an
    // OK button, and the result is vbAbort.
    if (c.finalReport)
        env.answers().expect(kText, vbOK).icon(vbCritical).buttons(vbOKOnly);

    int attempts = 0;
    const int result = runWithErrorBox(QStringLiteral("SetupDetails LINE: 9"), [&] {
        // With one failure, attempt 1 raises, Retry is answered and attempt 2 succeeds. The result
        // is then vbRetry, not 0.
        if (++attempts <= c.failures)
            vb::RuntimeError::raise(vb::ErrOverflow);
    });
    EXPECT_EQ(attempts, c.attempts);
    EXPECT_EQ(result, c.result);
}

INSTANTIATE_TEST_SUITE_P(Answers, ErrorBoxTest, ::testing::Values(
    ErrorBoxCase{"NoError", 0, {}, 1, 0, false, false},
    ErrorBoxCase{"Abort", 5, {vbAbort}, 1, vbAbort, false, false},
    ErrorBoxCase{"Ignore", 5, {vbIgnore}, 1, vbIgnore, true, false},
    ErrorBoxCase{"RetrySucceeds", 1, {vbRetry}, 2, vbRetry, false, false},
    ErrorBoxCase{"RetryThenIgnore", 5, {vbRetry, vbIgnore}, 2, vbIgnore, true, false},
    ErrorBoxCase{"RetryStopsAfterThreeAttempts", 5, {vbRetry, vbRetry, vbRetry}, 3, vbAbort, false, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ErrorBoxPassThroughTest, LeavesOtherExceptionsToTheCaller)
{
    // No answers are queued, as an exception that is not a RuntimeError should pass through
    // without a box.
    pelmartest::TestEnvironment env;
    EXPECT_THROW(runWithErrorBox(QStringLiteral("Main()"), [] { throw std::logic_error("not ours"); }),
                 std::logic_error);
}

} // namespace
