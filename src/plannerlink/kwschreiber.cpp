/*
 * Carries single values between the planner's objects and their dataset rows, in both directions.
 * The SetData methods look up the row, edit and post, and leave the model object itself untouched;
 * after a refused post, bars and choices are restored in the dataset before the exception goes on.
 * The two NeuLesen methods take the row as the truth and bring the object into line with it.
 */
#include "plannerlink/kwschreiber.h"

#include "data/dm.h"
#include "planner/kw.h"
#include "planner/kwkurs.h"
#include "planner/kwkurswahl.h"
#include "planner/kwleiste.h"
#include "planner/kwschueler.h"
#include "platform/dataset/sqldataset.h"
#include "platform/util/exception.h"

namespace orvik {

namespace {

QVariant kuerzel(const TKWLeiste* l) { return l ? QVariant(l->kuerzel) : QVariant(); }

// The returned dataset stands on the course's row, so it must be used before anything moves the
// cursor. A course without a row is an exception, which keeps an edit from hitting another row.
Dataset& kursZeile(TDM& dm, const TKWKurs& k)
{
    if (!dm.GotoKurs(k.kuerzel))
        throw Exception(QStringLiteral("Kurs ") + k.kuerzel + QStringLiteral(" nicht mehr in Kursdatei gefunden"));
    return *dm.KurseTable();
}

} // namespace

void TKWSchreiber::SetDataLeiste(TDM& dm, TKWKurs& k, int index, TKWLeiste* leiste)
{
    Dataset& d = kursZeile(dm, k);
    const QString spalte = QStringLiteral("Leiste%1").arg(index);
    d.edit();
    d.setValue(spalte, kuerzel(leiste));
    try {
        d.post();
    } catch (...) {
        // Back to the model's bar; the course rows are never cancelled while
        // the planner is on (a cancel posts).
        try {
            // The failed post may or may not have left edit mode, and setValue needs it.
            if (!d.isEditing())
                d.edit();
            d.setValue(spalte, kuerzel(k.GetLeiste(index)));
            d.post();
        } catch (...) {
            // the first failure is rethrown below
        }
        throw;
    }
}

void TKWSchreiber::SetDataArretiert(TDM& dm, TKWKurs& k, bool arretiert)
{
    Dataset& d = kursZeile(dm, k);
    d.edit();
    d.setValue(QStringLiteral("Arretiert"), arretiert);
    d.post();
}

void TKWSchreiber::SetDataKurs(TDM& dm, TKWKursWahl& w, TKWKurs* kurs)
{
    dm.GotoKurswahl(w.Schueler()->schuelernr, w.id);
    Dataset& d = *dm.SLDTable();
    d.edit();
    d.setValue(QStringLiteral("Kurs"), kurs ? QVariant(kurs->kuerzel) : QVariant());
    try {
        d.post();
    } catch (...) {
        // A choice row can simply be cancelled, unlike the course rows above.
        if (d.isEditing())
            d.cancel();
        throw;
    }
}

void TKWSchreiber::KursNeuLesen(TDM& dm, TKWKurs& k)
{
    Dataset& d = kursZeile(dm, k);
    TKW& kw = *k.kw;
    k.arretiert = d.value(QStringLiteral("Arretiert")).toBool();
    // The hour range decides which columns count: anfang 1 and ende 2 reads only Leiste1, 3 and 4
    // only Leiste2, 1 and 4 both. A column outside the range is ignored even if filled.
    TKWLeiste* l1 = k.anfang <= 2 ? kw.leistenliste.FindLeiste(d.value(QStringLiteral("Leiste1")).toString()) : nullptr;
    TKWLeiste* l2 = k.ende >= 3 ? kw.leistenliste.FindLeiste(d.value(QStringLiteral("Leiste2")).toString()) : nullptr;
    // The course leaves its old bars before it is set on the new ones.
    k.SetFree();
    k.SetOnLeisten(MakeKWLeisten(l1, l2));
}

void TKWSchreiber::WahlNeuLesen(TDM& dm, TKWKursWahl& w)
{
    dm.GotoKurswahl(w.Schueler()->schuelernr, w.id);
    TKWKurs* k = w.Schueler()->kw->kursliste.FindKurs(dm.SLDTable()->value(QStringLiteral("Kurs")).toString());
    if (w.Kurs() != k)
        w.SetKurs(k);
}

} // namespace orvik
