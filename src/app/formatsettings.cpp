/*
 * Stores the date settings and reads typed day-month-year text, sending years of one or two digits
 * through the century window.
 */
#include "formatsettings.h"

#include <QRegularExpression>

namespace orvik {

void TFormatSettings::Set(const QString& shortDateFormat, int twoDigitYearWindow)
{
    s_shortDateFormat = shortDateFormat;
    s_window = twoDigitYearWindow;
}

int TFormatSettings::ExpandYear(int yy, const QDate& today)
{
    if (s_window <= 0 || yy >= 100)
        return yy;
    const int start = today.year() - s_window;
    // With today in 2024 and a window of 30 the range starts at 1994: 95 gives 1995, while 10
    // gives 1910, which lies before the start and becomes 2010.
    int year = (start / 100) * 100 + yy;
    if (year < start)
        year += 100;
    return year;
}

QDate TFormatSettings::StrToDate(const QString& text, const QDate& today)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})[./-](\\d{1,2})[./-](\\d{1,4})\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return {};
    int year = m.captured(3).toInt();
    if (m.captured(3).size() <= 2)
        year = ExpandYear(year, today);
    return QDate(year, m.captured(2).toInt(), m.captured(1).toInt());
}

} // namespace orvik
