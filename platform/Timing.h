#pragma once

#include <QElapsedTimer>
#include <QLoggingCategory>

// Start-up and skin timings for the benchmark, in the logging category
// "daixi.timing"; off unless Qt's logging rules turn it on
// (QT_LOGGING_RULES="daixi.timing.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcTiming)

// Logs that the start-up reached `step`, with the wall-clock time in
// milliseconds since the epoch, so a tool that started the process can
// place it on its own time line.
void timingMark(const char *step);

// Logs how long the enclosing scope took.
class TimingScope
{
public:
    explicit TimingScope(const char *what);
    ~TimingScope();
    TimingScope(const TimingScope &) = delete;
    TimingScope &operator=(const TimingScope &) = delete;

private:
    const char *m_what;
    QElapsedTimer m_timer;
};
