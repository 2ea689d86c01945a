#pragma once

#include "domain/abitypes.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace orvik {

// The tables of the open year group from which a plan reads its persons,
// exams, exam groups and multiple exams; rows as field name -> value
// (null for NULL). The exam-plan data module offers them over its datasets.
class TPPGrunddaten
{
public:
    virtual ~TPPGrunddaten() = default;

    virtual ZeitPunkte Zeitpunkt() const = 0;
    virtual PPlanTypen planTyp() const = 0;
    // The warning box with only OK; returns once the user closed it.
    virtual void ZeigeWarnung(const QString& text) = 0;

    virtual QList<QVariantMap> Lehrer() const = 0;    // lehrer
    virtual QList<QVariantMap> Schueler() const = 0;  // schueler
    // The pupil's pkurse rows in stored order (ascending Kennung).
    virtual QList<QVariantMap> PKurse(const QString& schuelernr) const = 0;
    virtual std::optional<QVariantMap> PGR(const QString& kuerzel) const = 0;  // pgr
    virtual QList<QVariantMap> MFP() const = 0;       // mfp
};

} // namespace orvik
