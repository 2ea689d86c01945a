/*
 * Collects the certificate data of the pupils selected by their FHRStatus. OeffneSchueler has to
 * run first, because Aufbauen walks the query it opens. For each pupil found in the year group,
 * Aufbauen reads the course selection through TFHRDataComposer, spreads the chosen marks over the
 * in-memory tables, counts them per half-year and pads two of the tables with blank rows. Finally
 * it caches the half-year numbers and refreshes the query, whose calculated fields read that
 * cache.
 */
#include "check/fhrzeugnisdaten.h"

#include "check/fhrdatacomposer.h"
#include "check/fhrdm.h"
#include "data/abiquery.h"
#include "data/dm.h"
#include "domain/mapfieldsource.h"
#include "platform/dataset/memorytable.h"
#include "rules/fhrmodell.h"

#include <cmath>

namespace orvik {

namespace {

// Position of the padding rows: ZeugnisPos is part of the sort index, so this high value puts them
// behind a pupil's real subjects.
constexpr int kLeerPos = 32767;

std::unique_ptr<MemoryTable> blockTabelle(const QString& name)
{
    auto t = std::make_unique<MemoryTable>();
    t->setObjectName(name);
    // appendRecord fills the fields by position, so the value lists in Aufbauen and Eintragen have
    // to follow this order.
    t->addField(QStringLiteral("SchuelerNr"), QMetaType::QString, 10);
    t->addField(QStringLiteral("ZeugnisPos"), QMetaType::Int);
    t->addField(QStringLiteral("Fach"), QMetaType::QString, 35);
    t->addField(QStringLiteral("AnzahlErgebnisse"), QMetaType::Int);
    t->addField(QStringLiteral("Leistung1"), QMetaType::Int);
    t->addField(QStringLiteral("Leistung2"), QMetaType::Int);
    t->addIndex(QStringLiteral("Pos"), QStringLiteral("SchuelerNr;ZeugnisPos;Fach"));
    t->setIndexName(QStringLiteral("Pos"));
    t->open();
    return t;
}

// Rounds to whole tenths once, so that both digits of a grade come from the same number; a product
// that lands a hair below 23 still gives 23.
int zehntel(double note) { return int(std::floor(note * 10.0 + 0.5)); }

} // namespace

TFHRZeugnisDaten::TFHRZeugnisDaten(TFHRDM& dm)
    : FDM(dm)
    , FSchueler(std::make_unique<TAbiQuery>())
    , FBlock1(blockTabelle(QStringLiteral("Block1Tbl")))
    , FBlock2(blockTabelle(QStringLiteral("Block2Tbl")))
    , FZusaetzlich(blockTabelle(QStringLiteral("ZusaetzlichTbl")))
    , FSemester(std::make_unique<MemoryTable>())
{
    FSchueler->setObjectName(QStringLiteral("SchuelerAbfrage"));
    FSchueler->addCalcField(QStringLiteral("Name"));
    FSchueler->addCalcField(QStringLiteral("FHRDNText1"));
    FSchueler->addCalcField(QStringLiteral("FHRDNText2"));
    FSchueler->addCalcField(QStringLiteral("FHRSem1"), QMetaType::Int);
    FSchueler->addCalcField(QStringLiteral("FHRSem2"), QMetaType::Int);
    FSchueler->onCalcFields = [this](Dataset& d) { SchuelerAbfrageCalcFields(d); };
    FSemester->setObjectName(QStringLiteral("SemesterTbl"));
    FSemester->addField(QStringLiteral("SchuelerNr"), QMetaType::QString, 10);
    for (int s = 1; s <= 4; ++s)
        FSemester->addField(QStringLiteral("Sem%1").arg(s), QMetaType::Int);
    FSemester->open();
    // The links show the rows of the query's current pupil; Aufbauen has to lift them while it
    // fills the tables.
    for (MemoryTable* t : {FBlock1.get(), FBlock2.get(), FZusaetzlich.get(), FSemester.get()})
        t->setMaster(FSchueler.get(), QStringLiteral("SchuelerNr"), QStringLiteral("SchuelerNr"));
}

TFHRZeugnisDaten::~TFHRZeugnisDaten() = default;

// A grade of 2.3 becomes 23 tenths: 23 / 10 gives the word for 2 here, and 23 % 10 the word for 3
// in NotenText2.
QString TFHRZeugnisDaten::NotenText1(double note) { return ZahlAlsWort((zehntel(note) / 10) % 10); }

QString TFHRZeugnisDaten::NotenText2(double note) { return ZahlAlsWort(zehntel(note) % 10); }

bool TFHRZeugnisDaten::OeffneSchueler(const QString& filterBedingung, const QString& schuelerNr)
{
    // Closed before connection and SQL change; the connection is fetched on every call, so a year
    // group opened since then is used.
    FSchueler->close();
    FSchueler->setDatabase(FDM.JahrgangDB());
    // the condition is the program's own filter text; the pupil goes in bound
    FSchueler->setSql(QStringLiteral("SELECT S.* FROM schueler S WHERE %1 AND %2 AND S.FHRStatus = :fhrBestanden "
                                     "ORDER BY S.Nachname, S.Vorname, S.Geburtsdatum")
                          .arg(filterBedingung.isEmpty() ? QStringLiteral("(0=0)") : filterBedingung,
                               schuelerNr.isEmpty() ? QStringLiteral("0=0") : QStringLiteral("S.SchuelerNr = :nr")));
    // The placeholder :nr is in the SQL text under the same condition, so it is bound just when it
    // exists.
    if (!schuelerNr.isEmpty())
        FSchueler->setParam(QStringLiteral("nr"), schuelerNr);
    FSchueler->open();
    return !FSchueler->isEmpty();
}

void TFHRZeugnisDaten::Aufbauen()
{
    MemoryTable* tabellen[] = {FBlock1.get(), FBlock2.get(), FZusaetzlich.get(), FSemester.get()};
    for (MemoryTable* t : tabellen) {
        // Without the link the tables show the rows of all pupils, which the emptying here, the
        // search in Eintragen and the walk over FSemester below depend on.
        t->setMasterEnabled(false);
        t->emptyTable();
    }
    TDM& dm = FDM.JahrgangDM();
    for (FSchueler->first(); !FSchueler->eof(); FSchueler->next()) {
        const QString nr = FSchueler->value(QStringLiteral("SchuelerNr")).toString();
        // A pupil of the query who is not in the year-group table gets no rows at all, not even
        // padding.
        if (!dm.GotoSchueler(nr))
            continue;
        int block1 = 0;
        int zusaetzlich = 0;
        SchuelerAufbauen(nr, block1, zusaetzlich);
        for (; block1 < 7; ++block1)
            FBlock1->appendRecord({nr, kLeerPos});
        for (; zusaetzlich < 6; ++zusaetzlich)
            FZusaetzlich->appendRecord({nr, kLeerPos});
    }
    // Built from the finished counters: a pupil with the counts 0, 3, 4, 0 gets the list 2, 3. A
    // pupil without counted courses gets an empty list.
    FSemZahlen.clear();
    for (FSemester->first(); !FSemester->eof(); FSemester->next()) {
        QList<int>& sem = FSemZahlen[FSemester->value(QStringLiteral("SchuelerNr")).toString()];
        for (int h = 1; h <= 4; ++h)
            if (FSemester->value(QStringLiteral("Sem%1").arg(h)).toInt() > 0)
                sem << h;
    }
    for (MemoryTable* t : tabellen)
        t->setMasterEnabled(true);
    // The calculated fields were computed while FSemZahlen did not yet hold the new numbers; the
    // refresh makes them run again.
    FSchueler->refresh();
    FSchueler->first();
}

// Fills the rows of one pupil and raises the two counters by the subject rows it adds, which tells
// Aufbauen how much padding is needed. The year-group pupil table must already stand on this
// pupil, since Read and the VOGO lookup work on its current row.
void TFHRZeugnisDaten::SchuelerAufbauen(const QString& nr, int& anzahlBlock1, int& anzahlZusaetzlich)
{
    FSemester->appendRecord({nr, 0, 0, 0, 0});
    SqlDataset* s = FDM.JahrgangDM().SchuelerTable();
    const TMapFieldSource schueler(QVariantMap{{QStringLiteral("SchuelerNr"), nr},
                                               {QStringLiteral("VOGO"), s->value(QStringLiteral("VOGO"))}});
    TFHRKursListe kurse;
    // Archive marks are taken into account under VOGO2016 and ignored under the other regulations.
    TFHRDataComposer::Read(FDM, &kurse, GeltendeVOGOVonSchueler(schueler) == VOGO2016);
    // Supplies names, positions and exam roles, while the selection itself comes from `kurse`. The
    // outer joins keep courses without a subject row or exam role. Sorting by Von makes a
    // subject's earlier course arrive first, so that its mark lands in Leistung1.
    SqlDataset q(FDM.JahrgangDB(),
                 QStringLiteral("SELECT sld.id, F.Name, F.ZeugnisPos, sld.Von, sld.Bis, sld.FHREingebr1, sld.FHREingebr2, "
                                "sld.FHREingebr3, sld.FHREingebr4, sld.Leistung1, sld.Leistung2, sld.Leistung3, "
                                "sld.Leistung4, PK.Kennung FROM sld LEFT OUTER JOIN faecher F ON sld.Fach = F.Kuerzel "
                                "LEFT OUTER JOIN pkurse PK ON PK.SchuelerNr = sld.SchuelerNr AND PK.Fach = sld.Fach "
                                "WHERE sld.SchuelerNr = :nr ORDER BY sld.Von"));
    q.setParam(QStringLiteral("nr"), nr);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        for (int h = 1; h <= 4; ++h) {
            const TFHRKurs* k = kurse.Find(q.value(QStringLiteral("id")).toInt(), h);
            if (!k || (k->Einbringung != ebGesamt && k->Einbringung != ebZusaetzlich))
                continue;
            // Courses shown outside the total get a row but are left out of AnzahlErgebnisse and
            // of the half-year counters.
            if (k->Einbringung == ebZusaetzlich) {
                Eintragen(*FZusaetzlich, q, nr, k->Leistung, false, anzahlZusaetzlich);
                continue;
            }
            // P1 and P2 belong to block II, which keeps no result count; `ohne` merely absorbs the
            // row counter, because that table is not padded.
            const bool p12 = k->Kennung == pkP1 || k->Kennung == pkP2;
            int ohne = 0;
            Eintragen(p12 ? *FBlock2 : *FBlock1, q, nr, k->Leistung, !p12, p12 ? ohne : anzahlBlock1);
            // The pupil's counter row was appended at the start of this method and the table has
            // no index, so it is the last one.
            FSemester->last();
            FSemester->edit();
            const QString sem = QStringLiteral("Sem%1").arg(h);
            FSemester->setValue(sem, FSemester->value(sem).toInt() + 1);
            FSemester->post();
        }
    }
}

// A subject's mark into its row of the pupil, or a new row.
void TFHRZeugnisDaten::Eintragen(MemoryTable& ziel, Dataset& kurs, const QString& nr, int punkte, bool zaehlen,
                                 int& anzahl)
{
    // The long name is the key, so two course rows whose subjects have the same name share one
    // certificate row.
    const QString fach = kurs.value(QStringLiteral("Name")).toString();
    if (ziel.locate(QStringLiteral("SchuelerNr;Fach"), {nr, fach})) {
        ziel.edit();
        // Two marks fit into a row, further ones just raise the count: the marks 8, 9 and 10 give
        // Leistung1 8, Leistung2 9 and AnzahlErgebnisse 3.
        if (ziel.value(QStringLiteral("Leistung2")).isNull())
            ziel.setValue(QStringLiteral("Leistung2"), punkte);
        if (zaehlen)
            ziel.setValue(QStringLiteral("AnzahlErgebnisse"), ziel.value(QStringLiteral("AnzahlErgebnisse")).toInt() + 1);
        ziel.post();
        return;
    }
    ziel.appendRecord({nr, kurs.value(QStringLiteral("ZeugnisPos")), fach, zaehlen ? QVariant(1) : QVariant(), punkte,
                       QVariant()});
    // A mark added to an existing row must not be counted here, or Aufbauen would append too few
    // blank rows.
    ++anzahl;
}

void TFHRZeugnisDaten::SchuelerAbfrageCalcFields(Dataset& d)
{
    d.setValue(QStringLiteral("Name"), QStringLiteral("%1 %2").arg(d.value(QStringLiteral("Vorname")).toString(),
                                                                  d.value(QStringLiteral("Nachname")).toString()));
    const QVariant note = d.value(QStringLiteral("FHRDNote"));
    // Without a grade both texts stay unset, since a null would otherwise be read as 0.0.
    if (!note.isNull()) {
        d.setValue(QStringLiteral("FHRDNText1"), NotenText1(note.toDouble()));
        d.setValue(QStringLiteral("FHRDNText2"), NotenText2(note.toDouble()));
    }
    // A pupil missing from the cache, for instance before Aufbauen has run, yields an empty list
    // and leaves both fields unset. Half-years beyond the second are not shown.
    const QList<int> sem = FSemZahlen.value(d.value(QStringLiteral("SchuelerNr")).toString());
    if (sem.size() > 0)
        d.setValue(QStringLiteral("FHRSem1"), sem[0]);
    if (sem.size() > 1)
        d.setValue(QStringLiteral("FHRSem2"), sem[1]);
}

} // namespace orvik
