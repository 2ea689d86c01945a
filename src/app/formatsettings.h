#pragma once

#include <QDate>
#include <QString>

namespace orvik {

// The process-wide date settings of the program: the short date format and
// the window in which a two-digit year is read.
class TFormatSettings {
public:
    static QString ShortDateFormat() { return s_shortDateFormat; }
    static int TwoDigitYearCenturyWindow() { return s_window; }
    static void Set(const QString& shortDateFormat, int twoDigitYearWindow);

    // A two-digit year yy as the year in the century window that starts
    // `window` years before the year of `today`.
    static int ExpandYear(int yy, const QDate& today = QDate::currentDate());
    // A date typed as d/m/yy or d/m/yyyy ("." and "-" work as separators
    // too); an invalid date for anything else.
    static QDate StrToDate(const QString& text, const QDate& today = QDate::currentDate());

private:
    static inline QString s_shortDateFormat = QStringLiteral("dd/mm/yyyy");
    static inline int s_window = 30;
};

} // namespace orvik
