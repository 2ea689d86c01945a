#pragma once

#include <QString>
#include <QVariant>

#include <functional>

namespace orvik {

class Dataset;
class TDM;

// Walks the introductory-phase rows of the current pupil in the order of
// their sort keys: the course rows with "Elfer" set (sld) and the
// class-lesson rows (leistg11), which are taken by sort key whatever their
// dataset's order; on equal keys the course row comes first.
// Once the class lessons are exhausted the walk ends at the first course
// row that is not an introductory-phase row.
class TKonfZeilenMischer {
public:
    explicit TKonfZeilenMischer(TDM& dm);

    Dataset& sld() const { return m_sld; }
    Dataset& leistg11() const { return m_leistg11; }
    // Calls klasse() with leistg11 on its row, kurs() with sld on its row.
    void Durchlaufe(const std::function<void()>& klasse, const std::function<void()>& kurs);

    // A column of the subject's row in the subject catalogue.
    QVariant FachWert(const QString& fach, const QString& spalte) const;
    bool IstSport(const QString& fach) const;
    // A column of the course's row (null without one).
    QVariant KursWert(const QString& kurs, const QString& spalte) const;
    // The teacher of the class lesson: one, or both joined by "/" when the
    // half-years differ.
    QString KlassenLehrkraft() const;
    // The display text of a field of the dataset's row.
    static QString Text(const Dataset& d, const QString& feld);

private:
    TDM& m_dm;
    Dataset& m_sld;
    Dataset& m_leistg11;
};

} // namespace orvik
