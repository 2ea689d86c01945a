#pragma once

#include <QString>

namespace orvik {

// A certificate remark made ready for one pupil.
class TZeugnisBemerkung {
public:
    // Names for "%vorname%" and "%nachname%" (any case), then the pronoun
    // placeholders ("%er%", "%Er%", "%sein%", ...) by the pupil's sex: the
    // female forms when geschlecht is "w" in any case.
    static QString Aufbereiten(const QString& eintrag, const QString& vorname, const QString& nachname,
                               const QString& geschlecht);
};

} // namespace orvik
