/*
 * Holds the rules for bringing back a failed or crashed page. They decide which load failures
 * count as server failures and how to word them, and they set the growing retry delay. They also
 * set a sliding-window limit on crash reloads and a single-outstanding ping that detects a hung
 * renderer.
 */
#include "RecoveryRules.h"

#include <algorithm>

namespace {

// The network stack's error numbers that mean the server cannot be reached.
enum NetError {
    TimedOut = 7,
    NetworkChanged = 21,
    ConnectionClosed = 100,
    ConnectionReset = 101,
    ConnectionRefused = 102,
    ConnectionFailed = 104,
    NameNotResolved = 105,
    InternetDisconnected = 106,
    AddressUnreachable = 109,
    TunnelConnectionFailed = 111,
    ConnectionTimedOut = 118,
    ProxyConnectionFailed = 130,
    NameResolutionFailed = 137,
    EmptyResponse = 324,
};

} // namespace

bool isServerFailure(LoadFailure kind, int code)
{
    // Only HTTP 502, 503 and 504 count; other HTTP codes and every kind other than Network are not
    // server failures.
    if (kind == LoadFailure::Http)
        return code == 502 || code == 503 || code == 504;
    if (kind != LoadFailure::Network)
        return false;
    // qAbs accepts the error number with either sign, so -105 and 105 both match NameNotResolved.
    switch (qAbs(code)) {
    case TimedOut:
    case NetworkChanged:
    case ConnectionClosed:
    case ConnectionReset:
    case ConnectionRefused:
    case ConnectionFailed:
    case NameNotResolved:
    case InternetDisconnected:
    case AddressUnreachable:
    case TunnelConnectionFailed:
    case ConnectionTimedOut:
    case ProxyConnectionFailed:
    case NameResolutionFailed:
    case EmptyResponse:
        return true;
    default:
        return false;
    }
}

QString serverFailureText(LoadFailure kind, int code)
{
    if (kind == LoadFailure::Http)
        return QStringLiteral("服务器暂时不能提供服务（代码 %1），可能正在维护或重新启动。")
            .arg(code);
    // Every non-Http kind reaches this switch, and unlisted numbers get the general unreachable
    // text.
    switch (qAbs(code)) {
    case NameNotResolved:
    case NameResolutionFailed:
        return QStringLiteral("找不到服务器的地址，可能是网络断开了。");
    case TimedOut:
    case ConnectionTimedOut:
        return QStringLiteral("服务器很久没有回应。");
    case ConnectionClosed:
    case ConnectionReset:
    case EmptyResponse:
    case NetworkChanged:
        return QStringLiteral("与服务器的连接中断了。");
    case InternetDisconnected:
        return QStringLiteral("这台电脑没有连上网络。");
    default:
        return QStringLiteral("连不上服务器，可能是服务器没有开启，或者网络断开了。");
    }
}

int retryDelaySeconds(int attempt)
{
    static constexpr int kSteps[] = {5, 10, 20, 30};
    // Attempts past the table reuse the last step and negative ones use the first: attempt 0 gives
    // 5, attempt 2 gives 20, attempt 7 gives 30.
    return kSteps[std::clamp(attempt, 0, int(std::size(kSteps)) - 1)];
}

bool CrashReloadBudget::take(qint64 nowMs)
{
    // Entries at least kWindowMs old are dropped first, so only reloads inside the sliding window
    // count against kMaxReloads; a refused take records nothing.
    m_taken.removeIf([nowMs](qint64 taken) { return nowMs - taken >= kWindowMs; });
    if (m_taken.size() >= kMaxReloads)
        return false;
    m_taken.append(nowMs);
    return true;
}

int HangRule::ping(qint64 nowMs)
{
    // At most one ping is outstanding; while one waits, ping returns 0 and keeps the old send
    // time, so hung still measures from the first ping.
    if (m_outstanding != 0)
        return 0;
    m_outstanding = ++m_last;
    m_sentMs = nowMs;
    return m_outstanding;
}

void HangRule::answer(int number)
{
    // A stale or unknown number leaves the outstanding ping in place.
    if (number == m_outstanding)
        m_outstanding = 0;
}

void HangRule::reset() { m_outstanding = 0; }

bool HangRule::hung(qint64 nowMs) const
{
    // This becomes true once the outstanding ping is kHungAfterMs old or older, and it is never
    // true with no ping outstanding.
    return m_outstanding != 0 && nowMs - m_sentMs >= kHungAfterMs;
}
