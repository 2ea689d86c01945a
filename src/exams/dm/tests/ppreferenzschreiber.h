/*
 * Writes a plan to the tables one row at a time, as a yardstick for
 * TPPRueckschreiber::SchreibeGrunddaten. The pupils are read once, then old slots and cells are
 * cleared, and only then are the plan's cells and placed exams stored, so that what the plan no
 * longer holds ends up null or gone. It opens no transaction, which is left to the caller, and it
 * takes P4Kennung and SlotText from that class instead of working them out itself.
 */
#pragma once

#include "domain/mapfieldsource.h"
#include "exams/dm/pprueckschreiber.h"
#include "exams/pplan.h"
#include "platform/dataset/boundquery.h"

#include <QDate>
#include <QSqlQuery>
#include <QTime>

namespace orvik::testing {

// The write-back as the steps describe it, one row at a time: clear the
// slot of every matching pkurse row, delete every tzr row of the type, edit
// or append a tzr row per entry, and store each placed exam in the row of
// its own kind.
inline void ReferenzSchreibeGrunddaten(const TPPlan& plan, PPlanTypen typ, const QSqlDatabase& db)
{
    const QString code = typ == ptP4 ? QStringLiteral("4") : QStringLiteral("Z");
    QSqlQuery schueler = execBound(db, QStringLiteral("SELECT SchuelerNr, VOGO, Zugelassen FROM schueler"));
    struct Zeile {
        QString nr;
        GeltendeVOGO vogo;
        bool zugelassen;
    };
    // Kept as a list because it is walked twice, once to clear and once to store.
    QList<Zeile> zeilen;
    while (schueler.next()) {
        QVariantMap m{{QStringLiteral("SchuelerNr"), schueler.value(0)}, {QStringLiteral("VOGO"), schueler.value(1)}};
        zeilen << Zeile{schueler.value(0).toString(), GeltendeVOGOVonSchueler(TMapFieldSource(m)), schueler.value(2).toBool()};
    }
    for (const Zeile& s : zeilen) {
        QSqlQuery pk = execBound(db, QStringLiteral("SELECT id, Kennung FROM pkurse WHERE SchuelerNr = ?"), {s.nr});
        while (pk.next()) {
            // Which row is the P4 row depends on the pupil's rules. Where it is Kennung 3, the P4
            // plan clears row 3 and the additional plan clears row 10 with the others. Admission
            // plays no part in clearing.
            const bool istP4 = pk.value(1).toInt() == TPPRueckschreiber::P4Kennung(s.vogo);
            if (istP4 == (typ == ptP4))
                execBound(db, QStringLiteral("UPDATE pkurse SET TagZeitRaum = NULL WHERE id = ?"), {pk.value(0)});
        }
    }
    QSqlQuery alt = execBound(db, QStringLiteral("SELECT TagZeitRaum FROM tzr"));
    while (alt.next())
        if (alt.value(0).toString().startsWith(code))
            execBound(db, QStringLiteral("DELETE FROM tzr WHERE TagZeitRaum = ?"), {alt.value(0)});
    for (const auto& [schluessel, e] : plan.TagZeitRaumTabelle.Eintraege()) {
        // No blank is put between the two, so schluessel has to bring its own to give a key like
        // "Z 1 2 1".
        const QString key = code + schluessel;
        const QVariant tag = e->Tag().isValid() ? e->Tag() : QDate(1899, 12, 30);
        const QVariant zeit = (e->Zeit().isValid() ? e->Zeit() : QTime(0, 0)).toString(QStringLiteral("HH:mm:ss"));
        // An empty room is stored as null, since a name that is not in raeume would be refused.
        const QVariant raum = e->Raum().isEmpty() ? QVariant() : QVariant(e->Raum());
        QSqlQuery da = execBound(db, QStringLiteral("SELECT 1 FROM tzr WHERE TagZeitRaum = ?"), {key});
        if (da.next())
            execBound(db, QStringLiteral("UPDATE tzr SET Tag = ?, Zeit = ?, Raum = ? WHERE TagZeitRaum = ?"),
                      {tag, zeit, raum, key});
        else
            execBound(db, QStringLiteral("INSERT INTO tzr (TagZeitRaum, Tag, Zeit, Raum) VALUES (?, ?, ?, ?)"),
                      {key, tag, zeit, raum});
    }
    for (const Zeile& z : zeilen) {
        if (!z.zugelassen && !plan.ForceZugelassen)
            continue;
        const TPPSchueler* s = plan.SucheSchueler(z.nr);
        if (!s)
            continue;
        // art is both the index into pruefungen and the Kennung of the row. An unplaced exam is
        // passed over: its slot stays null from the clearing, and PPArretiert keeps its old value.
        for (int art = s->ErsteZaehlArt(); art <= s->LetzteZaehlArt(); ++art) {
            const TPPPruefung* e = s->pruefungen[art];
            if (e && e->IstGesetzt())
                execBound(db,
                          QStringLiteral("UPDATE pkurse SET TagZeitRaum = ?, PPArretiert = ? WHERE SchuelerNr = ? AND Kennung = ?"),
                          {TPPRueckschreiber::SlotText(typ, e->aktpos.t, e->aktpos.z, e->aktpos.r),
                           int(e->verbund->arretiert), z.nr, art});
        }
    }
}

} // namespace orvik::testing
