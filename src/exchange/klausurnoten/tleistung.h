#pragma once

#include <QString>
#include <optional>

namespace orvik {

// One exam result of a pupil as read from a workbook.
class TLeistung {
public:
    TLeistung(const QString& AFach, double ADurchschnitt, std::optional<double> AAbiBed)
        : Fach(AFach), Klausur(ADurchschnitt), AbiBed(AAbiBed)
    {
    }

    // "[07,50 / 12]" with the user's decimal separator; "--" without a
    // grade under exam conditions.
    QString AsString() const;

    QString Fach;
    double Klausur;
    std::optional<double> AbiBed;
};

} // namespace orvik
