#pragma once

#include "reports/pruefungsliste.h"

#include <QDate>
#include <QTime>

#include <vector>

namespace orvik {

class TAbiQuery;

// The day overview ("Tagesabschluß"): every pupil examined orally within
// a span of slots of one plan, with the oral results and totals.
class TmdlErgebnisseReport : public TPruefungsListe {
    Q_OBJECT
public:
    // One used slot of a plan without its room: "4 1 1", day, time.
    struct Termin {
        QString tagZeitRaum;
        QDate tag;
        QTime zeit;
    };
    // The slots of plan type 0 ("4") or 1 ("Z"), ordered by slot.
    static std::vector<Termin> Termine(const QSqlDatabase& db, int planTyp);
    static QChar TypZeichen(int planTyp) { return planTyp == 1 ? u'Z' : u'4'; }

    TmdlErgebnisseReport(const QSqlDatabase& db, SchuelerFilter inFilter, QObject* owner = nullptr);

    // unten/oben: the slot bounds; schuelerNr empty for the pupil filter.
    void DruckeListe(int planTyp, const QString& unten, const QString& schuelerNr, const QString& endeText,
                     const QString& oben, const QString& beginnText);
    // Opens the query as DruckeListe does (without showing).
    void Oeffne(int planTyp, const QString& unten, const QString& schuelerNr, const QString& oben);

    TAbiQuery* SchuelerAbfrage = nullptr;

private:
    int m_planTyp = 0;
};

} // namespace orvik
