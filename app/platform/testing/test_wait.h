#pragma once

#include <QTest>

class QSignalSpy;

// How long a test waits for what it expects. Every wait wakes as soon as its condition holds and
// gives up only after one generous budget, the same for all: a loaded machine or a sanitized
// build makes a test slower, never red. QUILLO_TEST_WAIT_MS overrides the budget.
namespace TestWait {

// The budget in milliseconds (30 s unless QUILLO_TEST_WAIT_MS says otherwise).
int budgetMs();

// Runs the event loop until the condition holds; false when the budget ran out first.
template <typename Condition> bool until(Condition &&condition)
{
    return QTest::qWaitFor(std::forward<Condition>(condition), budgetMs());
}

// Runs the event loop until the spy has recorded `count` signals in all.
bool forSignals(QSignalSpy &spy, int count = 1);

// How long a test lets events run before it checks that something did NOT happen: a request not
// sent, a late answer not shown, a debounce not fired. An absence has no state to await, so this
// one wait stays fixed; it is long enough for whatever was queued or due to have run.
inline constexpr int quietMs = 200;

// Runs the event loop for quietMs, after `pastMs` more when what must not happen is a timer's
// (a debounce of that many milliseconds).
void quietWindow(int pastMs = 0);

// Runs the event loop until every queued call posted so far has run, and those they queued in
// turn (state deliveries, zero-delay timers): for steps that queue their work with nothing else
// to await, and for checks that such a step did NOT do something. False when the calls kept
// coming for the whole budget.
bool settleQueued();

// Lets this much time pass with the event loop running, where the time itself is what the test
// feeds in (a drag's pace, a scanner's pause, frames drawn for a while), not a wait for an outcome.
void letTimePass(int ms);

} // namespace TestWait
