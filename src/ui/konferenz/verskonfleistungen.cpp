/*
 * Turns one pupil's introductory-phase rows into grid lines and into input for the promotion
 * check. Erzeugen has to run first, since it picks the checker for the pupil's VOGO that the other
 * methods work on. Zeilen then emits the lines and, in the same walk, adds the usable marks to the
 * checker and notes the grid cell of each. SprachenLaden adds the languages, and EpochalKommentar
 * evaluates the collected marks, so it belongs after Zeilen.
 */
#include "ui/konferenz/verskonfleistungen.h"

#include "data/dm.h"
#include "domain/mapfieldsource.h"
#include "domain/rulesettings.h"
#include "platform/dataset/sqldataset.h"
#include "platform/util/exception.h"
#include "rules/fremdsprache.h"
#include "rules/versueberpschueler2002.h"
#include "rules/versueberpschueler2005.h"
#include "rules/versueberpschueler2008.h"
#include "rules/versueberpschueler2016.h"
#include "ui/kartei/karteihilfen.h"
#include "ui/konferenz/konfzeilenmischer.h"
#include "ui/konferenz/verskonftexte.h"

#include <algorithm>
#include <map>

namespace orvik {

namespace {

const QString Befreit = QStringLiteral("befr.");
const QString Strich = QStringLiteral("---");

// Keeps a missing grade apart from a real 0: null or empty text gives nullopt, a stored 0 gives 0.
std::optional<int> note(const Dataset& d, const char* feld)
{
    const QVariant v = d.value(QString::fromLatin1(feld));
    if (v.isNull() || v.toString().isEmpty())
        return std::nullopt;
    return v.toInt();
}

} // namespace

TVersKonfLeistungen::TVersKonfLeistungen(TDM& dm, const TKlassenKonfEinstellungen& einstellungen)
    : m_dm(dm), m_einstellungen(einstellungen)
{
}

TVersKonfLeistungen::~TVersKonfLeistungen() = default;

void TVersKonfLeistungen::Erzeugen()
{
    Dataset& s = *m_dm.SchuelerTable();
    geltVOGO = KarteiVOGO(s);
    // VOGO2012 and VOGO2014 share one checker. An unknown value throws before m_vus is set.
    switch (geltVOGO) {
    case VOGO2002: m_vus = std::make_unique<TVersUeberpSchueler2002>(); break;
    case VOGO2005: m_vus = std::make_unique<TVersUeberpSchueler2005>(); break;
    case VOGO2007: m_vus = std::make_unique<TVersUeberpSchueler2007>(); break;
    case VOGO2008: m_vus = std::make_unique<TVersUeberpSchueler2008>(); break;
    case VOGO2012:
    case VOGO2014: m_vus = std::make_unique<TVersUeberpSchueler2012>(); break;
    case VOGO2016: m_vus = std::make_unique<TVersUeberpSchueler2016>(); break;
    default: throw Exception(QStringLiteral("Für Schüler geltende VOGO ist nicht bekannt."));
    }
    // The year-group function reads from a field source, so the three fields are copied into a
    // map, and the table's active state is passed along with them.
    QVariantMap m;
    for (const char* f : {"SchuelerNr", "VOGO", "DauerBildungsgang"})
        m.insert(QString::fromLatin1(f), s.value(QString::fromLatin1(f)));
    m_vus->SetEPhJGS(EPhJahrgangsstufe(TMapFieldSource(m, s.isActive())));
    m_vus->SetJahrgang11Teilgenommen(s.value(QStringLiteral("Jahrgang11Teilgenommen")).toBool());
    m_vus->SetEPhSprachVerpfZweiteFSErf(s.value(QStringLiteral("SprachVerpfErf")).toBool());
}

// Creates the checker's object for one mark and ties it to its grid cell: half-year 1 belongs to
// column 1, any other value to column 2. Null points count as 0. A mark that is not IsNutzbar is
// destroyed on return, and its cell stays without one.
void TVersKonfLeistungen::marke(int row, FachKategorien kat, bool epo, const QString& fach, const QVariant& punkte,
                                const QString& kurs, int sem)
{
    std::unique_ptr<TVersFach> f = m_vus->VersFachClass()(kat, fach, punkte.isNull() ? 0 : punkte.toInt(), kurs, sem, epo);
    if (!f->IsNutzbar())
        return;
    // Must come before release(), after which f.get() would be null. From then on nutzbar holds
    // the object and m_marken only refers to it.
    m_marken.insert({row, sem == 1 ? 1 : 2}, f.get());
    m_vus->nutzbar.Add(f.release());
}

void TVersKonfLeistungen::Zeilen(const TZeile& zeile)
{
    Dataset& s = *m_dm.SchuelerTable();
    const bool befr1 = s.value(QStringLiteral("SP11Befreit1")).toBool();
    const bool befr2 = s.value(QStringLiteral("SP11Befreit2")).toBool();
    TKonfZeilenMischer m(m_dm);
    Dataset& l11 = m.leistg11();
    Dataset& sld = m.sld();
    // Goes up by one for every line emitted in the walk, with or without a mark; otherwise later
    // marks would be tied to the wrong grid row.
    int row = 0;
    bool sportGezeigt = false;
    auto kategorie = [&](const QString& f) { return FachKategorien(m.FachWert(f, QStringLiteral("Kategorie")).toInt()); };
    m.Durchlaufe(
        [&] {
            const QString f = l11.value(QStringLiteral("Fach")).toString();
            const bool sport = m.IstSport(f);
            sportGezeigt = sportGezeigt || sport;
            const int von = l11.value(QStringLiteral("Von")).toInt();
            const int bis = l11.value(QStringLiteral("Bis")).toInt();
            // A lesson with Von 1 and Bis 1 shows Leistung1 and then "---", or "befr." if it is
            // sport and the pupil is exempt in the second half-year.
            zeile({m.FachWert(f, QStringLiteral("Name")).toString(),
                   von == 1 ? m.Text(l11, QStringLiteral("Leistung1")) : (sport && befr1 ? Befreit : Strich),
                   bis == 2 ? m.Text(l11, QStringLiteral("Leistung2")) : (sport && befr2 ? Befreit : Strich),
                   m.KlassenLehrkraft(), QString()});
            // One mark per lesson, taken from its last half-year: Bis 2 reads Leistung2 and marks
            // column 2, Bis 1 reads Leistung1 and marks column 1. A class lesson has no course, so
            // a label with the subject stands in for the course name.
            marke(row, kategorie(f), m.FachWert(f, QStringLiteral("EpochalEPh")).toBool(), f,
                  l11.value(QStringLiteral("Leistung%1").arg(bis)), QStringLiteral("Klassen-Verband: ") + f, bis);
            ++row;
        },
        [&] {
            const QString f = sld.value(QStringLiteral("Fach")).toString();
            const QString kurs = sld.value(QStringLiteral("Kurs")).toString();
            const bool sport = m.IstSport(f);
            sportGezeigt = sportGezeigt || sport;
            const int von = sld.value(QStringLiteral("Von")).toInt();
            const int bis = sld.value(QStringLiteral("Bis")).toInt();
            const int fkt = sld.value(QStringLiteral("Funktion")).toInt();
            // Project courses and rows with other functions are listed, but without grades and
            // without a mark. The range test relies on the order of the enum values.
            const bool markiert = m.KursWert(kurs, QStringLiteral("Art")).toInt() != kaProjekt
                                  && (fkt == wfNormal || (fkt >= wfSportTheorie && fkt <= wfWahlpflichtfach));
            QString n1 = Strich, n2 = Strich;
            // A row whose Bis lies before its Von covers no half-year, so both cells stay "---".
            // With Von 2 and Bis 2 only the second cell takes a grade.
            if (markiert && bis >= von) {
                n1 = von <= 1 && bis >= 1 ? m.Text(sld, QStringLiteral("Leistung1")) : (sport && befr1 ? Befreit : Strich);
                n2 = von <= 2 && bis >= 2 ? m.Text(sld, QStringLiteral("Leistung2")) : (sport && befr2 ? Befreit : Strich);
            }
            zeile({m.FachWert(f, QStringLiteral("Name")).toString(), n1, n2,
                   sld.value(QStringLiteral("Kurslehrer")).toString(), sld.value(QStringLiteral("KursAttr")).toString()});
            if (markiert && bis >= von)
                marke(row, kategorie(f), m.FachWert(f, QStringLiteral("EpochalEPh")).toBool(), f,
                      sld.value(QStringLiteral("Leistung%1").arg(bis)), kurs, bis);
            ++row;
        });
    // Without any sport row in the walk, an exemption would not be visible, so a line is added at
    // the end. It has no mark and is not counted in row.
    if (m_einstellungen.sport11BefreitAnzeigen && !sportGezeigt)
        zeile({QStringLiteral("Sport"), befr1 ? Befreit : Strich, befr2 ? Befreit : Strich, QString(), QString()});
}

// Hands the pupil's languages to the checker in one of two forms: the 2002 checker takes short
// codes by starting year, the checkers derived from the 2005 one take TFremdsprache objects by
// position.
void TVersKonfLeistungen::SprachenLaden()
{
    Dataset& sp = *m_dm.dataset(QStringLiteral("SprachenTable"));
    TVersUeberpSchueler& v = *m_vus;
    if (dynamic_cast<TVersUeberpSchueler2002*>(&v)) {
        for (sp.first(); !sp.eof(); sp.next()) {
            const QString f = sp.value(QStringLiteral("Fach")).toString();
            switch (sp.value(QStringLiteral("Von")).toInt()) {
            case 5: v.sp5 = f; break;
            case 7: v.sp7 = f; break;
            case 9:
                v.sp9 = f;
                v.sp9Typ = SprachTypen(sp.value(QStringLiteral("Typ")).toInt());
                // A missing grade leaves sp9Note10 as it was.
                if (const auto n = note(sp, "Note10"))
                    v.sp9Note10 = n;
                break;
            case 11: v.sp11 = f; break;
            default: break;
            }
        }
        return;
    }
    if (!dynamic_cast<TVersUeberpSchueler2005*>(&v))
        throw Exception(QStringLiteral("Die für den Schüler zu verwendende VO kann nicht festgestellt werden"));
    // Here the place in the dataset decides, not the starting year: the second row goes to sp7
    // whatever its Von says. Rows after the fourth are ignored.
    QString* kuerzel[] = {&v.sp5, &v.sp7, &v.sp9, &v.sp11};
    int i = 0;
    for (sp.first(); !sp.eof() && i < 4; sp.next(), ++i) {
        auto l = std::make_unique<TFremdsprache>(&v);
        l->setFach(sp.value(QStringLiteral("Fach")).toString());
        l->kategorie = FachKategorien(m_dm.FaecherTable()
                                          ->lookup(QStringLiteral("Kuerzel"), {l->fach()}, QStringLiteral("Kategorie"))
                                          .toInt());
        l->von = sp.value(QStringLiteral("Von")).toInt();
        l->bis = sp.value(QStringLiteral("Bis")).toInt();
        l->sprachtyp = SprachTypen(sp.value(QStringLiteral("Typ")).toInt());
        l->noteVorkurs1 = note(sp, "NoteVorkurs1");
        l->noteVorkurs2 = note(sp, "NoteVorkurs2");
        l->note10 = note(sp, "Note10");
        l->note111 = note(sp, "Note111");
        l->note112 = note(sp, "Note112");
        *kuerzel[i] = l->fach();
        // The checker gets the bare pointer before the move empties l. m_sprachen stays the owner
        // and must keep the object while the checker uses it.
        v.SetFremdsprache(i, l.get());
        m_sprachen[size_t(i)] = std::move(l);
    }
}

QString TVersKonfLeistungen::EpochalKommentar() const
{
    // usable marks per category, in category order
    std::map<int, std::pair<bool, QString>> nurErstes; // category -> (all of half-year 1, subject)
    // Groups the marks that pass the filter by category and keeps the subject of the first one.
    // The flag survives only if each mark of the category is from half-year 1: one history mark
    // with sem 1 keeps it, a further one with sem 2 clears it.
    auto sammeln = [&](const std::function<bool(const TVersFach&)>& zaehlt) {
        for (int i = 0; i < m_vus->nutzbar.Count(); ++i) {
            const TVersFach* f = m_vus->nutzbar[i];
            if (!zaehlt(*f))
                continue;
            auto it = nurErstes.find(int(f->kat));
            if (it == nurErstes.end())
                it = nurErstes.insert({int(f->kat), {true, f->kuerzel}}).first;
            it->second.first = it->second.first && f->sem == 1;
        }
    };
    QStringList namen;
    auto namenSammeln = [&] {
        for (const auto& [kat, e] : nurErstes)
            if (e.first)
                namen << fach(e.second, QStringLiteral("Name")).toString();
    };
    // Under VOGO2002 the filter is a fixed pair of categories that depends on the school type; the
    // subject's own FEpo flag is not consulted.
    if (geltVOGO == VOGO2002) {
        const int sa = ruleSettings().GetSchulart();
        const bool gym = sa == saGymnasium || sa == saKGS_SZ;
        sammeln([gym](const TVersFach& f) {
            return gym ? (f.kat == fkGeschichte || f.kat == fkErdkunde) : (f.kat == fkPolitik || f.kat == fkGeschichte);
        });
        namenSammeln();
        return TVersKonfTexte::EpochalZeilen(namen);
    }
    // Relies on the VOGO values ascending. VOGO2005 and VOGO2007 fall through to the empty result.
    if (geltVOGO >= VOGO2008) {
        sammeln([](const TVersFach& f) { return f.FEpo; });
        namenSammeln();
        return TVersKonfTexte::EpochalSatz(namen);
    }
    return {};
}

QVariant TVersKonfLeistungen::fach(const QString& kuerzel, const QString& spalte) const
{
    return m_dm.FaecherTable()->lookup(QStringLiteral("Kuerzel"), {kuerzel}, spalte);
}

} // namespace orvik
