#pragma once

// The example year group for the planner printouts and exam-group lists,
// with the active pupil filter as the lists see it.

#include "ephase_fixture.h"

#include "reports/kurslistentexte.h"

#include <QRegularExpression>

namespace orvik::testing {

class KurslistenTest : public EPhaseTest {
protected:
    // The filter of the context as a condition, quoted as the program does.
    TFilterBedingung filterBedingung()
    {
        return [this](const QString& alias) {
            if (!ctx.filterGesetzt)
                return QStringLiteral("(0=0)");
            QStringList nr;
            for (const QString& n : ctx.filter)
                nr << u'\'' + n + u'\'';
            return nr.isEmpty() ? QStringLiteral("(0=1)")
                                : QStringLiteral("(%1.SchuelerNr IN (%2))").arg(alias, nr.join(u','));
        };
    }
    // The rows as shown: the fields' display texts joined by ';'.
    static QStringList anzeige(Dataset& d, const QStringList& felder)
    {
        QStringList out;
        for (d.first(); !d.eof(); d.next()) {
            QStringList z;
            for (const QString& f : felder)
                z << d.fieldByName(f).displayText();
            out << z.join(u';');
        }
        return out;
    }
    // Rows of `d` whose first field is `erstes`.
    static QStringList mit(const QStringList& zeilen, const QString& erstes)
    {
        QStringList out;
        for (const QString& z : zeilen)
            if (z.section(u';', 0, 0) == erstes)
                out << z;
        return out;
    }
};

} // namespace orvik::testing
