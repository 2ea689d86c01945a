/*
 * Builds the XML return of an Abitur year and writes it to disk. Erzeuge draws on three sources:
 * the counters already gathered in a TAbiData, the table of course groups, and two queries run on
 * the database at that moment, so all three must describe the same year group. The helpers in the
 * unnamed namespace each add one section to the root they are handed, and Erzeuge fixes the order
 * of the sections. Speichere is a separate step for the finished document.
 */
#include "exchange/abirm/rueckmeldung.h"

#include "data/abiquery.h"
#include "domain/abitypes.h"
#include "exchange/abirm/abidata.h"
#include "exchange/abirm/abirmeinstellungen.h"
#include "exchange/abirm/zabirmxml.h"
#include "platform/dataset/memorytable.h"
#include "platform/tables/languageconvert.h"
#include "platform/util/privatefile.h"

#include <limits>

namespace orvik {

namespace {

// NULL becomes NaN, so a missing average stays distinct from a real average of 0.0.
double punkteWert(const Dataset& t, const char* spalte)
{
    const QVariant v = t.value(QString::fromLatin1(spalte));
    return v.isNull() ? std::numeric_limits<double>::quiet_NaN() : v.toDouble();
}

void schreibeAnzahlen(const TXMLRueckmeldung& r, const TAbiData& d)
{
    // Setze takes foreign total, foreign women, overall total and all women, in this order; the
    // subtraction below has to keep to it as well.
    const auto setze = [&](const char* element, const TAnzahlRec& a) {
        r.AddAnzahl(element).Setze(a.AuslGesamt(), a.Weiblich.Ausl, a.Gesamt(), a.Weiblich.Gesamt());
    };
    setze("bestanden", d.BestandenSchueler);
    const TAnzahlRec& t = d.TeilgenommenSchueler;
    const TAnzahlRec& b = d.BestandenSchueler;
    // Derived field by field as participants minus passed: 5 participants and 4 passed give 1.
    r.AddAnzahl("nichtbestanden")
        .Setze(t.AuslGesamt() - b.AuslGesamt(), t.Weiblich.Ausl - b.Weiblich.Ausl, t.Gesamt() - b.Gesamt(),
               t.Weiblich.Gesamt() - b.Weiblich.Gesamt());
    setze("zugelassen", d.ZugelassenSchueler);
    setze("teilgenommen", d.TeilgenommenSchueler);
}

void schreibeBesondereLL(const TXMLRueckmeldung& r, const QSqlDatabase& db)
{
    TAbiQuery q(db, TRueckmeldung::BesondereLLSql());
    q.open();
    // Leaves before the list node is made, so with no such pupils the element is absent rather
    // than empty.
    if (q.isEmpty())
        return;
    const XmlNode liste = r.AddBesonderelernleistung();
    for (q.first(); !q.eof(); q.next())
        TXMLRueckmeldung::AddBllItem(liste, FachKuerzelNormieren(q.value(QStringLiteral("BLLFach")).toString()),
                                     q.value(QStringLiteral("anzahl")).toInt());
}

void schreibeGruppen(const TXMLRueckmeldung& r, MemoryTable& t)
{
    // The loop moves the current row of the caller's table; the bookmark brings it back
    // afterwards.
    const Bookmark marke = t.bookmark();
    for (t.first(); !t.eof(); t.next()) {
        const TXMLGruppe g = r.AddGruppe();
        g.SetName(t.value(QStringLiteral("name")).toString());
        g.SetFach(FachKuerzelNormieren(t.value(QStringLiteral("fach")).toString()));
        g.SetKurs(t.value(QStringLiteral("kurs")).toString());
        g.SetSchueler(t.value(QStringLiteral("schueler")).toInt());
        g.SetSchueler_w(t.value(QStringLiteral("schueler_w")).toInt());
        g.SetSchueler_m(t.value(QStringLiteral("schueler_m")).toInt());
        for (const char* p : {"punkte_vorabi", "punkte_quali", "punkte_abi", "punkte_abi_w", "punkte_abi_m"})
            g.SetPunkte(p, punkteWert(t, p));
    }
    if (t.bookmarkValid(marke))
        t.gotoBookmark(marke);
}

void schreibeBeste(const TXMLRueckmeldung& r, const QSqlDatabase& db)
{
    TAbiQuery q(db, TRueckmeldung::BesteSchuelerSql());
    q.open();
    if (q.isEmpty())
        return;
    const XmlNode liste = r.AddBesteteilnehmer();
    // The query has no LIMIT, so the cut is made here after record 3. At equal GesamtPunkte the
    // surname and then the first name decide who still gets in.
    for (q.first(); !q.eof() && q.recNo() <= 3; q.next()) {
        TTeilnehmerWerte w;
        w.nachname = StripPunctuation(q.value(QStringLiteral("Nachname")).toString());
        w.vorname = StripPunctuation(q.value(QStringLiteral("Vorname")).toString());
        w.strasse = StripPunctuation(q.value(QStringLiteral("Strasse")).toString());
        w.plz = q.value(QStringLiteral("PLZ")).toString();
        w.ort = StripPunctuation(q.value(QStringLiteral("Wohnort")).toString());
        w.zensur = q.value(QStringLiteral("Durchschnitt")).toDouble();
        w.punkte = q.value(QStringLiteral("GesamtPunkte")).toInt();
        TXMLRueckmeldung::AddTeilnehmer(liste, w);
    }
}

} // namespace

QString TRueckmeldung::GetSchulartText(int schulart)
{
    switch (schulart) {
    case saGymnasium:
        return QStringLiteral("Gym");
    // Several school type codes share one text; a code without a case gives a null string, not an
    // error.
    case saFGAgrar:
    case saFGHauswirtschaft:
    case saFGWirtschaft:
    case saFGTechnik:
        return QStringLiteral("FachGYM");
    case saIGS:
        return QStringLiteral("IGS");
    case saKGS_SZ:
    case saKGS_JG:
        return QStringLiteral("KGS");
    case saAbendGymnasium:
        return QStringLiteral("AbendGym");
    case saKolleg:
        return QStringLiteral("Kolleg");
    default:
        return QString();
    }
}

QString TRueckmeldung::BesteSchuelerSql()
{
    return QStringLiteral("SELECT SchuelerNr, Nachname, Vorname, Strasse, PLZ, Wohnort, Durchschnitt, GesamtPunkte "
                          "FROM schueler WHERE Zugelassen = 1 AND Ueberprueft = 1 "
                          "ORDER BY GesamtPunkte DESC, Nachname, Vorname");
}

QString TRueckmeldung::BesondereLLSql()
{
    // Pupils whose BLLFach is NULL form a group of their own, because GROUP BY puts NULLs
    // together.
    return QStringLiteral("SELECT BLLFach, COUNT(*) AS anzahl FROM schueler WHERE BesondLL = 1 "
                          "GROUP BY BLLFach ORDER BY BLLFach");
}

int TRueckmeldung::JahrgangImFormat(int geburtsjahr)
{
    // 2004 becomes 1994 and is written as 94; 2010 is outside the range and gives 10.
    const int jahr = geburtsjahr >= 2000 && geburtsjahr <= 2009 ? geburtsjahr - 10 : geburtsjahr;
    return jahr % 100;
}

void TRueckmeldung::Erzeuge(XmlDocument& doc, const TAbiData& d, MemoryTable& gruppen, const QSqlDatabase& db,
                            const QString& schulnummer, int schulart)
{
    const TXMLRueckmeldung r = NewRueckmeldung(doc);
    r.SetSchulnummer(schulnummer);
    r.SetSchulart(GetSchulartText(schulart));
    const int bestanden = d.BestandenSchueler.Gesamt();
    // With nobody passed there is nothing to divide by, so NaN stands for "no average". Otherwise
    // a sum of 12.5 over 5 passed gives 2.5.
    r.SetDurchschnittsnote(bestanden < 1 ? std::numeric_limits<double>::quiet_NaN() : d.SummeDNote / bestanden);
    schreibeAnzahlen(r, d);
    const XmlNode jahrgaenge = r.AddGeburtsjahrgaenge();
    for (const auto& e : d.FJahrgangsAnzahlen)
        TXMLRueckmeldung::AddGeburtsjahrgang(jahrgaenge, JahrgangImFormat(e->Jahrgang()), e->GetAnzahl());
    schreibeBesondereLL(r, db);
    const XmlNode spiegel = r.AddZensurenspiegel();
    // Counts in whole tenths, so the index into DNoten stays exact: 23 is written as 2.3. All 31
    // grades from 1.0 to 4.0 are added, those with a count of 0 too.
    for (int z = 10; z <= 40; ++z)
        TXMLRueckmeldung::AddPrueflinge(spiegel, z / 10.0, d.DNoten(z));
    schreibeGruppen(r, gruppen);
    schreibeBeste(r, db);
}

void TRueckmeldung::Speichere(const XmlDocument& doc, const QString& datei)
{
    // The document is turned into bytes in memory before the file is touched.
    PrivateFile::save(datei, doc.saveToBytes());
}

} // namespace orvik
