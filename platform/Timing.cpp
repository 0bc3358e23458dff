/*
 * Writes start-up marks and scope durations to the timing category, and reads no clock unless its
 * debug level is on.
 */
#include "Timing.h"

#include <chrono>

Q_LOGGING_CATEGORY(lcTiming, "daixi.timing", QtWarningMsg)

void timingMark(const char *step)
{
    if (!lcTiming().isDebugEnabled())
        return;
    using namespace std::chrono;
    const auto now = duration<double, std::milli>(system_clock::now().time_since_epoch());
    qCDebug(lcTiming, "mark %s at %.3f", step, now.count());
}

TimingScope::TimingScope(const char *what) : m_what(what)
{
    if (lcTiming().isDebugEnabled())
        m_timer.start();
}

TimingScope::~TimingScope()
{
    // An invalid timer means debug was off at construction, so nothing is logged.
    if (m_timer.isValid())
        qCDebug(lcTiming, "span %s took %.3f ms", m_what, m_timer.nsecsElapsed() / 1e6);
}
