/*
 * Formats a date and time from a letter-token pattern, using fixed English names and fixed formats
 * in place of regional settings. formatDateTime builds a Formatter from the date and time halves
 * and runs append once. append scans the pattern, groups runs of one character into a token and
 * writes its value. For tokens that stand for a whole date or time it recurses into the fixed
 * formats. An hour looks ahead for an am/pm marker to pick its clock, and an m right after an hour
 * means minutes.
 */
#include "DateTimeFormat.h"

#include <QLatin1StringView>

namespace {

// The fixed settings that stand in for the regional ones.
constexpr QStringView shortDateFormat = u"mm/dd/yyyy";
constexpr QStringView longDateFormat = u"dddd, mmmm d, yyyy";
constexpr QStringView shortTimeFormat = u"hh:nn";
constexpr QStringView longTimeFormat = u"hh:nn:ss";
const QLatin1StringView amText("AM");
const QLatin1StringView pmText("PM");
const char *const shortMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char *const longMonthNames[12] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};
// In the order of QDate::dayOfWeek(): Monday first.
const char *const shortDayNames[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
const char *const longDayNames[7] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                     "Friday", "Saturday", "Sunday"};
// Short date, long date, short and long time may name one another once.
const int maxNesting = 2;

// Names by 1-based index; an invalid date (index 0) has none.
QLatin1StringView name(const char *const *names, int count, int index)
{
    // Any index outside 1..count gives an empty name, for example month 0 from an invalid QDate.
    return index >= 1 && index <= count ? QLatin1StringView(names[index - 1]) : QLatin1StringView();
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

QChar asciiUpper(QChar c)
{
    // Only ASCII letters are upper-cased, so other scripts' characters are never taken as tokens.
    return (c >= u'a' && c <= u'z') ? QChar(c.unicode() - 'a' + 'A') : c;
}

bool startsWithAt(QStringView text, qsizetype at, QLatin1StringView word)
{
    // Case-insensitive, so AM/PM and am/pm match alike.
    return text.mid(at).startsWith(word, Qt::CaseInsensitive);
}

class Formatter
{
public:
    Formatter(const QDate &date, const QTime &time) : m_date(date), m_time(time) {}

    void append(QStringView format, int nesting);
    QString result() const { return m_out; }

private:
    void number(int value, int digits)
    {
        // Zero-padded to at least `digits` without cutting: 5 with 2 digits gives 05, and 2024
        // with 2 digits stays 2024.
        m_out += QString::number(value).rightJustified(digits, u'0');
    }
    bool hourIsOnTwelveHourClock(QStringView format, qsizetype from) const;
    qsizetype appendAmPm(QStringView format, qsizetype at);

    const QDate m_date;
    const QTime m_time;
    QString m_out;
};

// The hour is on the 12-hour clock when, before the next hour token, an
// am/pm, a/p or ampm token follows; the first unquoted "a" decides.
bool Formatter::hourIsOnTwelveHourClock(QStringView format, qsizetype from) const
{
    bool quoted = false;
    for (qsizetype i = from; i < format.size(); ++i) {
        const QChar c = format[i];
        // Either quote character toggles literal text, and letters inside it are skipped.
        if (c == u'"' || c == u'\'') {
            quoted = !quoted;
        } else if (!quoted && (c == u'h' || c == u'H')) {
            // If another hour token comes first, this hour has no marker and stays on the 24-hour
            // clock.
            return false;
        } else if (!quoted && (c == u'a' || c == u'A')) {
            // An a that starts none of the three markers, such as aaa, ends the search on the
            // 24-hour clock.
            return startsWithAt(format, i, QLatin1StringView("am/pm")) ||
                   startsWithAt(format, i, QLatin1StringView("a/p")) ||
                   startsWithAt(format, i, QLatin1StringView("ampm"));
        }
    }
    return false;
}

// An "a" at `at`: one of the am/pm tokens, a day name, or the letter itself.
// Returns how many characters of the format it took.
qsizetype Formatter::appendAmPm(QStringView format, qsizetype at)
{
    const bool pm = m_time.hour() >= 12;
    if (startsWithAt(format, at, QLatin1StringView("am/pm"))) {
        // Keeps the case written in the format: at 15:00, am/pm gives pm and AM/PM gives PM;
        // offset 3 picks the text after the slash.
        m_out += format.mid(at + (pm ? 3 : 0), 2);
        return 5;
    }
    if (startsWithAt(format, at, QLatin1StringView("a/p"))) {
        // Likewise a/p gives a or p, and A/P gives A or P.
        m_out += format[at + (pm ? 2 : 0)];
        return 3;
    }
    if (startsWithAt(format, at, QLatin1StringView("ampm"))) {
        // ampm writes the fixed AM or PM text whatever case it is written in.
        m_out += pm ? pmText : amText;
        return 4;
    }
    // aaaa is checked before aaa so that the longer day name wins.
    if (startsWithAt(format, at, QLatin1StringView("aaaa"))) {
        m_out += name(longDayNames, 7, m_date.dayOfWeek());
        return 4;
    }
    if (startsWithAt(format, at, QLatin1StringView("aaa"))) {
        m_out += name(shortDayNames, 7, m_date.dayOfWeek());
        return 3;
    }
    // A lone a, or one of any other run, is copied as written and takes one character.
    m_out += format[at];
    return 1;
}

void Formatter::append(QStringView format, int nesting)
{
    if (nesting > maxNesting)
        return;
    // Holds the last letter token seen and is used only to turn M into minutes after H; any letter
    // in between replaces it.
    QChar lastToken;
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar starter = format[i];
        QChar token = asciiUpper(starter);
        if (isAsciiLetter(starter)) {
            // m right after an hour token is the minute.
            if (token == u'M' && lastToken == u'H')
                token = u'N';
            lastToken = token;
        }
        // A token is a run of one letter, repeated in the same case.
        qsizetype count = 1;
        // Only the exact same character extends a run, so Mm is two tokens while MM is one.
        while (i + count < format.size() && format[i + count] == starter)
            ++count;

        switch (token.unicode()) {
        case 'Y':
            // y and yy give two digits (2024 gives 24); yyy or longer gives 2024.
            if (count <= 2)
                number(m_date.year() % 100, 2);
            else
                number(m_date.year(), 4);
            break;
        case 'M':
            // For March, m gives 3, mm gives 03, mmm gives Mar, and mmmm or longer gives March.
            if (count <= 2)
                number(m_date.month(), int(count));
            else
                m_out += name(count == 3 ? shortMonthNames : longMonthNames, 12, m_date.month());
            break;
        case 'D':
            if (count <= 2)
                number(m_date.day(), int(count));
            else if (count == 3)
                m_out += name(shortDayNames, 7, m_date.dayOfWeek());
            else if (count == 4)
                m_out += name(longDayNames, 7, m_date.dayOfWeek());
            else
                append(count == 5 ? shortDateFormat : longDateFormat, nesting + 1);
            break;
        case 'H': {
            int hour = m_time.hour();
            if (hourIsOnTwelveHourClock(format, i + count))
                hour = hour == 0 ? 12 : (hour > 12 ? hour - 12 : hour);
            // More than two letters still give at most two digits.
            number(hour, int(qMin<qsizetype>(count, 2)));
            break;
        }
        case 'N':
            number(m_time.minute(), int(qMin<qsizetype>(count, 2)));
            break;
        case 'S':
            number(m_time.second(), int(qMin<qsizetype>(count, 2)));
            break;
        case 'Z':
            // z and zz give at least one digit, zzz or longer at least three: 7 ms as zzz is 007.
            number(m_time.msec(), count <= 2 ? 1 : 3);
            break;
        case 'T':
            // t is the short time hh:nn; tt or longer is the long time hh:nn:ss.
            append(count == 1 ? shortTimeFormat : longTimeFormat, nesting + 1);
            break;
        case 'C':
            append(shortDateFormat, nesting + 1);
            // c is the short date followed, unless the time is exactly midnight, by a space and
            // the long time.
            if (m_time != QTime(0, 0)) {
                m_out += u' ';
                append(longTimeFormat, nesting + 1);
            }
            break;
        case 'A':
            // The a handler returns how many characters it used, which replaces the run length.
            count = appendAmPm(format, i);
            break;
        case '/':
        case ':':
            // The date and time separators, fixed.
            m_out += starter;
            count = 1;
            break;
        case '"':
        case '\'': {
            // Text between matching quotes is copied literally, and an unclosed quote takes the
            // rest of the format. For 'at' the output is at and count covers both quotes.
            const qsizetype close = format.indexOf(starter, i + 1);
            const qsizetype end = close < 0 ? format.size() : close;
            m_out += format.mid(i + 1, end - i - 1);
            count = (close < 0 ? end : end + 1) - i;
            break;
        }
        default:
            // Any other character, including unknown letters and digits, is copied once; its
            // repeats are handled on the following passes.
            m_out += starter;
            count = 1;
            break;
        }
        i += count;
    }
}

} // namespace

QString formatDateTime(const QString &format, const QDateTime &dateTime)
{
    Formatter formatter(dateTime.date(), dateTime.time());
    // Starts at nesting 0, the caller's own format.
    formatter.append(format, 0);
    return formatter.result();
}
