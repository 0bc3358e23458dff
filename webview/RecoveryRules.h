#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// The rules by which the browser brings a page back without a person: which
// failed loads are retried, how long to wait between tries, how many crashed
// pages reload by themselves, and when a page counts as hung. Times are
// milliseconds of a monotonic clock the caller reads.

// How a load failed, as the engine reports it.
enum class LoadFailure {
    Network, // code: the network stack's error number (negative or positive)
    Http,    // code: the HTTP status of the answer
    Other,   // anything else (certificates, aborted loads, ...)
};

// Whether the failure is the server being unreachable or failing (refused,
// reset, name not resolved, timed out, the proxy down, 502/503/504 from a
// proxy): worth trying again by itself.
bool isServerFailure(LoadFailure kind, int code);

// What happened, in words a shop assistant understands (Chinese).
QString serverFailureText(LoadFailure kind, int code);

// Seconds before try number `attempt` (0 for the first): 5, 10, 20, then 30.
int retryDelaySeconds(int attempt);

// At most kMaxReloads automatic reloads of a crashed page within kWindowMs;
// then the page waits for a person.
class CrashReloadBudget
{
public:
    static constexpr int kMaxReloads = 3;
    static constexpr qint64 kWindowMs = 10 * 60 * 1000;

    // Takes one reload at `nowMs` if the budget allows it.
    bool take(qint64 nowMs);

private:
    QList<qint64> m_taken;
};

// A heartbeat that needs no help from the page: the caller sends a ping on
// every tick while none is outstanding (the engine answers it between the
// page's own tasks) and reports the answers. A page is hung once a ping has
// gone unanswered for kHungAfterMs; a slow page that still yields answers.
class HangRule
{
public:
    static constexpr qint64 kTickMs = 1000;
    static constexpr qint64 kHungAfterMs = 8 * 1000;

    // The number of a new ping, or 0 when one is still outstanding.
    int ping(qint64 nowMs);
    // An answer to ping `number`; answers to forgotten pings change nothing.
    void answer(int number);
    // Forgets the outstanding ping (a new document or renderer, or the staff
    // chose to wait).
    void reset();
    bool hung(qint64 nowMs) const;

private:
    int m_last = 0;
    int m_outstanding = 0;
    qint64 m_sentMs = 0;
};
