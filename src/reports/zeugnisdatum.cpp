/*
 * Writes one certificate date into the pupils chosen by whether they have an additional oral exam.
 * All exam rows are read once into a map by pupil number, so the pupil loop needs no exam query
 * per row. The updates share one transaction, and an Exception raised for one pupil becomes an
 * error line while the loop goes on.
 */
#include "reports/zeugnisdatum.h"

#include "domain/mapfieldsource.h"
#include "platform/dataset/boundquery.h"
#include "platform/dataset/sqldataset.h"
#include "platform/dataset/transaction.h"
#include "platform/util/exception.h"
#include "platform/util/fehlersammler.h"

#include <QHash>

namespace orvik {

bool TZeugnisDatum::HatZusatzpruefungen(GeltendeVOGO vogo, const QList<Pruefung>& pruefungen)
{
    // Both bounds are inclusive, and the test relies on the enumerators between them being
    // numbered in sequence. One match is enough; an empty list gives false.
    const int von = vogo == VOGO2002 ? PLK1 : pkP1;
    const int bis = vogo == VOGO2002 ? PP3 : pkP4;
    for (const Pruefung& p : pruefungen)
        if (p.kennung >= von && p.kennung <= bis && p.mdlPruefungsArt != mpaKeine)
            return true;
    return false;
}

int TZeugnisDatum::Setze(const QSqlDatabase& db, Auswahl auswahl, const QDate& datum, TFehlerSammler& fehler)
{
    QHash<QString, QList<Pruefung>> pruefungen;
    SqlDataset p(db, QStringLiteral("SELECT SchuelerNr, Kennung, MdlPruefungsArt FROM pkurse ORDER BY SchuelerNr, Kennung"));
    p.open();
    for (p.first(); !p.eof(); p.next()) {
        const QVariant mpa = p.value(QStringLiteral("MdlPruefungsArt"));
        // A NULL exam type is stored as mpaKeine, so it does not count as an additional exam.
        pruefungen[p.value(QStringLiteral("SchuelerNr")).toString()].append(
            {p.value(QStringLiteral("Kennung")).toInt(), mpa.isNull() ? int(mpaKeine) : mpa.toInt()});
    }
    SqlDataset s(db, QStringLiteral("SELECT SchuelerNr, Nachname, Vorname, VOGO FROM schueler ORDER BY SchuelerNr"));
    s.open();

    fehler.NewBericht(QStringLiteral("Zeugnisdatum setzen"),
                      {QStringLiteral("Schüler-Nr."), QStringLiteral("Name"), QStringLiteral("Fehler")});
    int geschrieben = 0;
    Transaction t(db);
    for (s.first(); !s.eof(); s.next()) {
        const QString nr = s.value(QStringLiteral("SchuelerNr")).toString();
        try {
            // With AlleSchueler the regulation is not determined at all, so a pupil whose
            // regulation cannot be resolved is still written.
            bool setzen = auswahl == AlleSchueler;
            if (!setzen) {
                const TMapFieldSource pupil({{QStringLiteral("SchuelerNr"), nr},
                                             {QStringLiteral("VOGO"), s.value(QStringLiteral("VOGO"))}});
                // A pupil without exam rows gets an empty list here and so counts as having no
                // additional exam.
                const bool zusatz = HatZusatzpruefungen(GeltendeVOGOVonSchueler(pupil), pruefungen.value(nr));
                // Selects when finding and choice agree: false with OhneZusatzpruefungen gives
                // false == false, so the pupil is written; true with the same choice gives true ==
                // false, so the pupil is skipped.
                setzen = zusatz == (auswahl == MitZusatzpruefungen);
            }
            if (setzen) {
                execBound(db, QStringLiteral("UPDATE schueler SET ZeugnisDatum = ? WHERE SchuelerNr = ?"), {datum, nr});
                // Counted after the update, so a pupil whose update throws is not included in the
                // result.
                ++geschrieben;
            }
        } catch (const Exception& e) {
            fehler.AddFehler({nr, s.value(QStringLiteral("Vorname")).toString() + u' ' +
                                      s.value(QStringLiteral("Nachname")).toString(),
                              e.message()});
        }
    }
    t.commit();
    fehler.AktiviereBeiFehler();
    return geschrieben;
}

} // namespace orvik
