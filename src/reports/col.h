#pragma once

#include <QString>
#include <QStringList>

namespace orvik {

// One subject column of the introductory-phase grade overview.
class TCol {
public:
    TCol(const QString& fach, const QString& sortkey) : fach(fach), sortkey(sortkey) {}

    QString fach;
    QString sortkey;
    // Sorted teacher abbreviations without duplicates; empty ones are not added.
    QStringList lehrer;

    void AddLehrer(const QString& kuerzel);
    // The teachers in alphabetical order, one per line (carriage return).
    QString lehrerString() const { return lehrer.join(QChar(13)); }

    // Task field, certificate position right-aligned in two places, subject.
    static QString SortKey(const QString& aufgabenfeld, int zeugnisPos, const QString& fach);
};

} // namespace orvik
