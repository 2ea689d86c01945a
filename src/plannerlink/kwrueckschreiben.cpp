// Writing the planner's results back: only rows that differ, through the
// update datasets (the visible datasets keep their position), one unit of
// work per call.

#include "plannerlink/kwlink.h"

#include "data/dm.h"
#include "domain/abitypes.h"
#include "planner/kw.h"
#include "planner/kwkurs.h"
#include "planner/kwkurswahl.h"
#include "planner/kwleiste.h"
#include "planner/kwschueler.h"
#include "platform/dataset/sqldataset.h"
#include "platform/dataset/transaction.h"
#include "platform/util/exception.h"

#include <QHash>

namespace orvik {

namespace {

// Turns a missing dataset into an exception that names it, so callers can take a reference and
// need no null test of their own.
SqlDataset& tab(TDM& dm, const char* name)
{
    SqlDataset* d = dm.table(QString::fromLatin1(name));
    if (!d)
        throw Exception(QStringLiteral("Datenmenge %1 fehlt").arg(QString::fromLatin1(name)));
    return *d;
}

// A missing object gives an empty text. schreibe compares it equal to a NULL column and stores it
// as NULL, so "no course" or "no bar" needs no case of its own.
QString kz(const TKWKurs* k) { return k ? k->kuerzel : QString(); }
QString kz(const TKWLeiste* l) { return l ? l->kuerzel : QString(); }

// Row numbers by key, from one pass over the dataset.
QHash<QString, int> zeilen(Dataset& d, const char* feld)
{
    // Holds record numbers as setRecNo takes them, counted from 1, while valueAt counts from 0:
    // the key of the first row maps to 1. A lookup of an unknown key therefore gives 0, which
    // callers test as "no such row". If a key occurs twice, the later row wins.
    QHash<QString, int> r;
    const int i = d.fieldByName(QString::fromLatin1(feld)).index();
    for (int row = 0; row < d.recordCount(); ++row)
        r.insert(d.valueAt(row, i).toString(), row + 1);
    return r;
}

// Writes the columns that differ; true when the row was posted.
bool schreibe(Dataset& d, const QList<std::pair<QString, QString>>& werte)
{
    // Values are compared as text, and NULL reads as empty. A row with Kurs NULL and a choice
    // without a course is thus unchanged and not posted, while "M1" against "M2" is.
    bool anders = false;
    for (const auto& [f, v] : werte)
        anders = anders || d.value(f).toString() != v;
    if (!anders)
        return false;
    d.edit();
    // All the given columns are set once one of them differs, in a single post; an empty text goes
    // in as NULL.
    for (const auto& [f, v] : werte)
        d.setValue(f, v.isEmpty() ? QVariant() : QVariant(v));
    d.post();
    return true;
}

} // namespace

// Walks the model and looks up the row for each choice. nurOpt picks both the shorter student list
// and, within each student, the shorter list of choices.
void TKWLink::SetSLDKurs(TDM& dm, TKW* kw, bool nurOpt)
{
    geschriebeneZeilen = 0;
    SqlDataset& sld = tab(dm, "SLDUpdateTable");
    Transaction tx(dm.context().connectionJahrgangDB());
    sld.refresh();
    tab(dm, "SchuelerUpdateTable").refresh();
    // The row numbers hold as long as the dataset is not refreshed or reordered, so the refresh
    // has to come before this line and none may follow in the loop.
    const QHash<QString, int> pos = zeilen(sld, "ID");
    const bool zuruecksetzen = dm.context().AktZeitpunkt() > zpWahlen;
    auto schueler = [&](TKWSchueler* s) {
        bool geaendert = false;
        auto wahl = [&](TKWKursWahl* w) {
            // A choice in the model whose row is gone from the table gives 0 and is passed over
            // without an error.
            const int row = pos.value(QString::number(w->id));
            if (!row)
                return;
            sld.setRecNo(row);
            if (schreibe(sld, {{QStringLiteral("Kurs"), kz(w->Kurs())}})) {
                geaendert = true;
                ++geschriebeneZeilen;
            }
        };
        if (nurOpt)
            for (TKWKursWahl* w : s->optwahlen)
                wahl(w);
        else
            for (TKWKursWahl* w : s->kurswahlen)
                wahl(w);
        // Done once per student after all choices are written, and only past zpWahlen: three
        // changed choices count as three written rows but cause one reset. It runs before the
        // commit, so it belongs to the same unit of work.
        if (geaendert && zuruecksetzen)
            dm.ResetUeberprueftByNr(s->schuelernr);
    };
    if (nurOpt)
        for (TKWSchueler* s : kw->optschueler)
            schueler(s);
    else
        for (TKWSchueler* s : kw->schuelerliste)
            schueler(s);
    tx.commit();
    dm.context().AktualisiereSchuelerData();
}

// Goes the other way round from SetSLDKurs: it walks the rows and looks up the model object, so it
// needs no map of row numbers.
void TKWLink::UpdateAnfKurse(TDM& dm, TKW* kw)
{
    geschriebeneZeilen = 0;
    SqlDataset& sld = tab(dm, "SLDUpdateTable");
    Transaction tx(dm.context().connectionJahrgangDB());
    sld.refresh();
    for (sld.first(); !sld.eof(); sld.next()) {
        TKWSchueler* s = kw->schuelerliste.FindSchueler(sld.value(QStringLiteral("SchuelerNr")).toString());
        // The student is found first because the choice is searched in that student's own list; if
        // either is missing, the row keeps its value.
        TKWKursWahl* w = s ? s->kurswahlen.FindKurswahl(sld.value(QStringLiteral("ID")).toInt()) : nullptr;
        if (w && schreibe(sld, {{QStringLiteral("AnfKurs"), kz(w->AnfKurs)}}))
            ++geschriebeneZeilen;
    }
    tx.commit();
    tab(dm, "SLDTable").refresh();
}

void TKWLink::SetKursArretiert(TDM& dm, TKW* kw)
{
    geschriebeneZeilen = 0;
    SqlDataset& kurse = tab(dm, "KurseUpdateTable");
    Transaction tx(dm.context().connectionJahrgangDB());
    kurse.refresh();
    const QHash<QString, int> pos = zeilen(kurse, "Kuerzel");
    for (TKWKurs* k : kw->optkurse) {
        const int row = pos.value(k->kuerzel);
        if (!row)
            continue;
        kurse.setRecNo(row);
        // Compared as a boolean instead of through schreibe, which handles text. NULL reads as
        // false, so a course that is not fixed leaves a NULL column alone.
        if (kurse.value(QStringLiteral("Arretiert")).toBool() != k->arretiert) {
            kurse.edit();
            kurse.setValue(QStringLiteral("Arretiert"), k->arretiert);
            kurse.post();
            ++geschriebeneZeilen;
        }
    }
    tx.commit();
    tab(dm, "KurseTable").refresh();
}

void TKWLink::SetKursLeisten(TDM& dm, TKW* kw, bool nurOpt)
{
    geschriebeneZeilen = 0;
    SqlDataset& kurse = tab(dm, "KurseUpdateTable");
    Transaction tx(dm.context().connectionJahrgangDB());
    kurse.refresh();
    const QHash<QString, int> pos = zeilen(kurse, "Kuerzel");
    auto kurs = [&](TKWKurs* k) {
        const int row = pos.value(k->kuerzel);
        if (!row)
            return;
        kurse.setRecNo(row);
        // Both bars go through one call, so a course moved from bars A and B to C and D is posted
        // once and counted once, and no row is stored with one old and one new bar.
        if (schreibe(kurse, {{QStringLiteral("Leiste1"), kz(k->GetLeiste(1))}, {QStringLiteral("Leiste2"), kz(k->GetLeiste(2))}}))
            ++geschriebeneZeilen;
    };
    if (nurOpt)
        for (TKWKurs* k : kw->optkurse)
            kurs(k);
    else
        for (TKWKurs* k : kw->kursliste)
            kurs(k);
    tx.commit();
    tab(dm, "KurseTable").refresh();
}

void TKWLink::UpdateAnfLeisten(TDM& dm, TKW* kw)
{
    geschriebeneZeilen = 0;
    SqlDataset& kurse = tab(dm, "KurseUpdateTable");
    Transaction tx(dm.context().connectionJahrgangDB());
    kurse.refresh();
    // Rows without a course of that Kuerzel in the model are left as they are. AnfLeisten is read
    // at 1 and 2, matching the numbers in the column names.
    for (kurse.first(); !kurse.eof(); kurse.next())
        if (TKWKurs* k = kw->kursliste.FindKurs(kurse.value(QStringLiteral("Kuerzel")).toString()))
            if (schreibe(kurse, {{QStringLiteral("AnfLeiste1"), kz(k->AnfLeisten[1])},
                                 {QStringLiteral("AnfLeiste2"), kz(k->AnfLeisten[2])}}))
                ++geschriebeneZeilen;
    tx.commit();
    tab(dm, "KurseTable").refresh();
}

// Unlike the other writers, a refused row does not end the run: it goes into the report and the
// loop carries on with the next one.
void TKWLink::CopyPKs(TDM& dm, TKW* kw)
{
    geschriebeneZeilen = 0;
    TFehlerSammler& bericht = FehlerBericht();
    bericht.NewBericht(QStringLiteral("Automatisches Setzen der Prüfungsfächer"),
                       {QStringLiteral("Schüler-Nr."), QStringLiteral("Typ"), QStringLiteral("Fehlermeldung")});
    // Declared before the transaction and the controls guard, so it is destroyed last: controls
    // are enabled again, the transaction ends, and then the report is shown if needed and the
    // student data updated. This holds on an exception too.
    struct Ende {
        TFehlerSammler& b;
        TDM& dm;
        ~Ende()
        {
            b.AktiviereBeiFehler();
            dm.context().AktualisiereSchuelerData();
        }
    } ende{bericht, dm};
    tab(dm, "SchuelerUpdateTable").refresh();
    SqlDataset& pk = tab(dm, "PKurseUpdateTable");
    Transaction tx(dm.context().connectionJahrgangDB());
    pk.refresh();
    pk.disableControls();
    struct Controls {
        Dataset& d;
        ~Controls() { d.enableControls(); }
    } controls{pk};
    QString letzter;
    for (pk.first(); !pk.eof(); pk.next()) {
        const QString nr = pk.value(QStringLiteral("SchuelerNr")).toString();
        const int kennung = pk.value(QStringLiteral("Kennung")).toInt();
        TKWSchueler* s = kw->schuelerliste.FindSchueler(nr);
        // kennung indexes both pks and PKennungenKurzText, so a value outside 0 to PKennungenCount
        // - 1 must be stopped here.
        if (!s || kennung < 0 || kennung >= PKennungenCount)
            continue;
        const QString fach = s->pks[std::size_t(kennung)];
        if (fach == pk.value(QStringLiteral("Fach")).toString())
            continue;
        try {
            pk.edit();
            // PGR is cleared in the same post as the subject changes, so the old value is not kept
            // beside a new subject.
            pk.setValue(QStringLiteral("PGR"), QVariant());
            pk.setValue(QStringLiteral("Fach"), fach.isEmpty() ? QVariant() : QVariant(fach));
            pk.post();
            ++geschriebeneZeilen;
            // letzter saves repeated resets for neighbouring rows: changed rows of students 7, 7,
            // 8 reset 7 once and 8 once. The rows of a student must be adjacent for this to work.
            if (nr != letzter && dm.context().AktZeitpunkt() > zpZeugnKonf)
                dm.ResetUeberprueftByNr(nr);
            letzter = nr;
        } catch (const std::exception& e) {
            // A refused post can leave the row in edit mode; it is cancelled so that pk.next()
            // does not carry the refused values along.
            if (pk.isEditing())
                pk.cancel();
            bericht.AddFehler({nr, QString::fromUtf8(PKennungenKurzText[std::size_t(kennung)]), QString::fromUtf8(e.what())});
        }
    }
    // Reached with refused rows as well, so the rows that were accepted are stored.
    tx.commit();
}

} // namespace orvik
