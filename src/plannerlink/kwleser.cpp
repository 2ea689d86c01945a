/*
 * Copies the fields of a dataset's current row into planner objects: bars, courses, valences,
 * pupils and choices. The methods leave the dataset's position alone, so the caller walks the rows
 * and decides what to do with the filled object. Abbreviations of bars, teachers and courses are
 * resolved through the lists of the model, which therefore have to be filled before the rows that
 * refer to them. The category table passed in decides what counts as sport and which category a
 * valence gets.
 */
#include "plannerlink/kwleser.h"

#include "domain/abitypes.h"
#include "domain/fieldsource.h"
#include "planner/kw.h"
#include "planner/kwkurs.h"
#include "planner/kwkurswahl.h"
#include "planner/kwlehrer.h"
#include "planner/kwleiste.h"
#include "planner/kwschueler.h"
#include "platform/dataset/dataset.h"

namespace orvik {

namespace {

// These helpers turn NULL into the empty string, 0 or false, so a caller that must tell NULL from
// 0 has to look at the variant itself.
QString s(const Dataset& d, const char* f) { return d.value(QString::fromLatin1(f)).toString(); }
int n(const Dataset& d, const QString& f) { return d.value(f).toInt(); }
int n(const Dataset& d, const char* f) { return n(d, QString::fromLatin1(f)); }
bool b(const Dataset& d, const char* f) { return d.value(QString::fromLatin1(f)).toBool(); }

// Lets GeltendeVOGOVonSchueler() read a dataset row through the TFieldSource interface. It keeps
// only a reference, so it must not outlive the dataset; Schueler() uses it as a temporary.
class Zeile : public TFieldSource {
public:
    explicit Zeile(const Dataset& d) : m_d(d) {}
    bool isOpen() const override { return m_d.isActive(); }
    QVariant value(const QString& f) const override
    {
        // A field the dataset does not have reads as an invalid variant instead of being asked
        // for.
        return m_d.findField(f) ? m_d.value(f) : QVariant();
    }

private:
    const Dataset& m_d;
};

} // namespace

bool TKWLeser::istSport(const QString& fach) const
{
    // The default -1 marks a subject without an entry, so it is not mistaken for one of category
    // 0.
    return m_kategorien.value(fach, -1) == fkSport;
}

void TKWLeser::Leiste(const Dataset& d, TKWLeiste& l) const
{
    l.kuerzel = s(d, "Kuerzel");
    l.jahrg = static_cast<TJahrgangsstufe>(n(d, "Jahrg"));
    l.SetNummer(n(d, "Nummer"));
    l.beschr = s(d, "Beschr");
    l.optgruppe = static_cast<OptGruppen>(n(d, "OptGruppe"));
    l.SetHauptleiste(s(d, "Hauptleiste"));
}

void TKWLeser::Kurs(const Dataset& d, TKW& kw, TKWKurs& k) const
{
    k.kuerzel = s(d, "Kuerzel");
    k.fach = s(d, "Fach");
    k.stunden12 = n(d, "Stunden12");
    k.stunden13 = n(d, "Stunden13");
    k.arretiert = b(d, "Arretiert");
    k.elfer = b(d, "Elfer");
    // Half-years count from 1 here, matching the columns Gew1 to Gew4.
    for (int h = 1; h <= 4; ++h)
        k.gew[h] = n(d, QStringLiteral("Gew%1").arg(h));
    k.anfang = n(d, "Anfang");
    k.ende = n(d, "Ende");
    k.maxSchueler12 = n(d, "MaxSchueler12");
    k.maxschueler13 = n(d, "MaxSchueler13");
    k.Lehrer = kw.lehrerliste.FindLehrer(s(d, "Lehrer"));
    KursTypenSet tf;
    const std::pair<const char*, KursTypen> typen[] = {{"Leistungskurs", ktLK}, {"P3Kurs", ktP3}, {"P4Kurs", ktP4},
                                                       {"GK", ktGK},           {"ENKurs", ktENiv}, {"GN4Kurs", ktGNiv3},
                                                       {"GN2Kurs", ktGNiv2}};
    // Each flag that is set adds its type: a row with Leistungskurs and P3Kurs gives the set of
    // ktLK and ktP3, a row without flags the empty set.
    for (const auto& [f, t] : typen)
        if (b(d, f))
            tf |= KursTypenSet(t);
    k.SetTypFilter(tf);
    k.kennz = s(d, "Kennz");
    k.SortKey = s(d, "SortKey");
    k.AnfLeisten = MakeKWLeisten(kw.leistenliste.FindLeiste(s(d, "AnfLeiste1")),
                                 kw.leistenliste.FindLeiste(s(d, "AnfLeiste2")));
    k.art = static_cast<KursArten>(n(d, "Art"));
    // Derived from the subject, not stored in the row, so it has to follow the assignment of
    // k.fach.
    k.sport = istSport(k.fach);
}

void TKWLeser::Valenz(const Dataset& d, TKWValenzenListe& liste) const
{
    TKWKursThemen themen;
    TKWValenzVerwendungen verwend;
    for (int h = 1; h <= 4; ++h) {
        themen[h] = d.value(QStringLiteral("Thema%1").arg(h)).toString();
        verwend[h] = static_cast<Verwendungen>(n(d, QStringLiteral("Verwend%1").arg(h)));
    }
    const QString fach = s(d, "Fach");
    // Both a subject without an entry and a negative category end up as category 0.
    liste.Add(new TKWValenz(fach, n(d, "Anfang"), n(d, "Ende"), verwend, themen,
                            static_cast<FachKategorien>(std::max(0, m_kategorien.value(fach, 0)))));
}

void TKWLeser::Schueler(const Dataset& d, TKWSchueler& p) const
{
    p.schuelernr = s(d, "SchuelerNr");
    p.nachname = s(d, "Nachname");
    p.vorname = s(d, "Vorname");
    p.geburtsdatum = d.value(QStringLiteral("Geburtsdatum")).toDate();
    p.klasse11 = s(d, "Klasse11");
    p.SetVOGO(GeltendeVOGOVonSchueler(Zeile(d)));
    // Read as a variant because toInt() would turn a missing value into 0 instead of swpOhne.
    const QVariant swp = d.value(QStringLiteral("Schwerpunkt"));
    p.SetSchwerpunkt(swp.isNull() || swp.toString().isEmpty() ? swpOhne : static_cast<TSchwerpunkt>(swp.toInt()));
}

void TKWLeser::Kurswahl(const Dataset& d, TKW& kw, TKWKursWahl& w) const
{
    TKWSchueler* p = w.Schueler();
    const bool imPlan = w.inListe && p;
    // Takes the old share off while the old type, subject and half-years are still in place; after
    // the assignments below it could no longer be worked out. A relevant choice for 1 to 4 that
    // becomes 1 to 2 first subtracts 4 and then adds 2.
    if (imPlan && w.SportWunschRelevant())
        p->anzSportGKSem -= w.bis - w.von + 1;
    w.id = n(d, "ID");
    w.fach = s(d, "Fach");
    w.elfer = b(d, "Elfer");
    w.typ = static_cast<KursTypen>(n(d, "Typ"));
    w.von = n(d, "Von");
    w.bis = n(d, "Bis");
    // The array counts from 0, the columns from Wunsch1 to Wunsch3. A wish that names no course of
    // the model becomes null.
    for (int i = 0; i < 3; ++i)
        w.Wunsch[std::size_t(i)] = kw.kursliste.FindKurs(d.value(QStringLiteral("Wunsch%1").arg(i + 1)).toString());
    w.funktion = static_cast<WahlFunktionen>(n(d, "Funktion"));
    w.art = static_cast<KursArten>(n(d, "Art"));
    w.kennz = s(d, "Kennz");
    w.SortKey = s(d, "SortKey");
    w.AnfKurs = kw.kursliste.FindKurs(s(d, "AnfKurs"));
    for (int h = 1; h <= 4; ++h)
        w.PVFach[h] = d.value(QStringLiteral("PVFach%1").arg(h)).toString();
    w.sport = istSport(w.fach);
    // The new values may change both the sport share and the place in the pupil's order, so the
    // count is added again and the list sorted anew.
    if (imPlan) {
        if (w.SportWunschRelevant())
            p->anzSportGKSem += w.bis - w.von + 1;
        p->kurswahlen.SortBy([p](const TKWKursWahl* a, const TKWKursWahl* c) { return p->kurswahlen.Compare(a, c) < 0; });
    }
}

} // namespace orvik
