/*
 * Fills a TCheckSchueler from the check module's rows and runs the checks that follow.
 * StandardStunden fixes the loading order, since later steps read what earlier ones stored. If a
 * template exists, exams and courses are replayed from it while their inputs are unchanged, and
 * otherwise recorded anew. The Check methods put 15 points in place of open results to learn
 * whether passing is still possible; Unerreichbar and Unerfuellt raise if it is not. Missing data
 * raises EFalscheDaten or just clears DatenKomplett, depending on the time point.
 */
#include "check/qphdatacomposer.h"

#include "check/checkdaten.h"
#include "check/checkdm.h"
#include "check/checkdmcontext.h"
#include "check/checkwerte.h"
#include "check/kategoriesets.h"
#include "check/qphdatacomposer2002.h"
#include "check/qphdatacomposer2005.h"
#include "rules/checkschueler.h"
#include "rules/echeck.h"
#include "rules/schuelervogo2007.h"
#include "rules/schuelervogo2008.h"

#include <QSet>

#include <exception>
#include <vector>

namespace orvik {

using namespace checkwert;

namespace {
// Families of numbered columns, indexed from 1 to 4 below: by half-year, except for SA, where the
// index is just a running number.
const checkwert::TNummerSpalten cSPBefreit("SPBefreit");
const checkwert::TNummerSpalten cSA("SA");
const checkwert::TNummerSpalten cEingebracht("Eingebracht");
const checkwert::TNummerSpalten cPVFach("PVFach");
const checkwert::TNummerSpalten cVerwend("Verwend");
const checkwert::TNummerSpalten cThema("Thema");
const checkwert::TNummerSpalten cLeistung("Leistung");
} // namespace

std::unique_ptr<TQPhDataComposer> TQPhDataComposer::GetInstance(TCheckDM* dm, TCheckSchueler* s)
{
    const GeltendeVOGO vogo = dm->SchuelerVOGO();
    switch (vogo) {
    case VOGO2002: return std::make_unique<TQPhDataComposer2002>(dm, s);
    case VOGO2005: return std::make_unique<TQPhDataComposer2005>(dm, s);
    case VOGO2007: return std::make_unique<TQPhDataComposer2007>(dm, s);
    case VOGO2008: return std::make_unique<TQPhDataComposer2008>(dm, s);
    // VOGO2012 and VOGO2014 share one composer, so a change to it affects both.
    case VOGO2012:
    case VOGO2014: return std::make_unique<TQPhDataComposer2012>(dm, s);
    case VOGO2016: return std::make_unique<TQPhDataComposer2016>(dm, s);
    }
    // Reached when the value has no case above; the caller gets an exception rather than a null
    // pointer.
    throw Exception(QStringLiteral("Unbekannte VOGO %1").arg(VOGOBezeichnung(vogo, dm->Schulart())));
}

void TQPhDataComposer::StandardStunden(int zp)
{
    TCheckSchueler& p = *FSchueler;
    const TCheckZeile& s = schueler();
    // Start values for the loaders: a missing result clears the first flag, while an additional
    // oral exam or the special achievement sets the second.
    p.DatenKomplett = true;
    p.IrgendeineZusatzPruefung = false;
    p.nachname = text(s, QStringLiteral("Nachname"));
    p.vorname = text(s, QStringLiteral("Vorname"));
    // The value is derived from the pupil row once and then reused, so a template may serve one
    // pupil only.
    if (TDataComposerVorlage* v = vorlage()) {
        if (!v->ephJGS)
            v->ephJGS = EPhJahrgangsstufe(TZeileFieldSource(s));
        p.SetEPhJGS(*v->ephJGS);
    } else {
        p.SetEPhJGS(EPhJahrgangsstufe(TZeileFieldSource(s)));
    }
    p.setDauerBildungsgang(ganz(s, QStringLiteral("DauerBildungsgang")));
    p.religionsunterricht = wahr(s, QStringLiteral("Religionsunterricht"));
    p.setJahrgang11Teilgenommen(wahr(s, QStringLiteral("Jahrgang11Teilgenommen")));
    p.fVorkursTeilgenommen = wahr(s, QStringLiteral("VorkursTeilgenommen"));
    p.fVorkursNurSprachverpflichtung = wahr(s, QStringLiteral("VorkursNurSprachverpflichtung"));
    p.fSprachenverpflichtungImAusland = wahr(s, QStringLiteral("SprachenverpflichtungImAusland"));
    p.PFNicht11BelGenehmigung = wahr(s, QStringLiteral("PFNicht11BelGenehmigung"));
    p.SetEPhSprachVerpfZweiteFSErf(wahr(s, QStringLiteral("SprachVerpfErf")));
    for (int h = 1; h <= 4; ++h)
        p.SportBefreit[std::size_t(h)] = wahr(s, cSPBefreit[h]);
    // Before admission the automatic distribution is forced, from then on the pupil's flag
    // decides. It has to be set before KurseLaden, which picks the block preset by it.
    p.automatikBloecke = zp < zpZulassung || wahr(s, QStringLiteral("AutomatikBloecke"));
    SchwerpunktSetzen();
    SprachenLaden();
    p.belBerueck = static_cast<BelBeruecksichtigungen>(FCheckDM->Context().GetBelBeruecksichtigung());
    BelegungenLaden();
    // Must come before the exams: PKursLaden reads besondLL to excuse a missing written P4 mark.
    BLLLaden(zp);
    PruefungenLaden(zp);
    p.SportAttest = wahr(s, QStringLiteral("SportAttest"));
    p.SportPraktischNull = istNull(s, QStringLiteral("SportPraktisch"));
    p.SportPraktisch = ganz(s, QStringLiteral("SportPraktisch"));
    // Needs both the sport fields just read and the exam categories from PruefungenLaden.
    if (SportPraxisFehlt())
        p.DatenKomplett = false;
    KurseLaden(zp);
    // Works on the assembled pupil, so courses and exams have to be loaded by now.
    FCheckDM->Regel([&] { p.DatenAufbereitungNachZusammenstellung(); });
    StandardStundenErgaenzen();
}

void TQPhDataComposer::KurseLaden(int zp)
{
    TCheckSchueler& p = *FSchueler;
    TDataComposerVorlage* v = vorlage();
    std::optional<TDataComposerVorlage::Grundlage> grundlage;
    if (v) {
        // The inputs are captured after automatikBloecke and FSprache11 have been set, since both
        // are part of the comparison.
        grundlage = KursGrundlage(zp);
        if (KurseAusVorlage(*v, *grundlage))
            return;
        // The outdated record goes first and the new one is stored after the last row. If a row
        // raises in between, the template holds no courses and the next run reads them again.
        v->kurse.reset();
        m_aufnahme.emplace();
        m_aufnahme->grundlage = std::move(*grundlage);
    }
    // An unset list means that no sport themes are handed out; an empty list means that the stage
    // applies but no theme is left.
    gewSportThemen.reset();
    if (zp <= zpWahlen || (zp <= zp13erKurse && FCheckDM->Context().GetSpaete13Kurse())) {
        gewSportThemen = QStringList();
        for (int i : daten().wahlinfo.zeilenVon(p.SchuelerNr)) {
            const TCheckZeile& w = daten().wahlinfo.zeile(i);
            for (int a = 1; a <= 4; ++a)
                if (!istNull(w, cSA[a]))
                    gewSportThemen->append(text(w, cSA[a]));
            // One choice row is enough: themes of further rows of this pupil are not collected.
            break;
        }
    }
    for (int i : daten().sld.zeilenVon(p.SchuelerNr))
        SLDZeileLaden(i, zp);
    gewSportThemen.reset();
    if (m_aufnahme) {
        // The subject position after loading is recorded as well, so that a replay leaves the
        // composer in the same state as a real load.
        m_aufnahme->fach = m_fach;
        v->kurse = std::move(m_aufnahme);
        m_aufnahme.reset();
    }
}

// Gathers the inputs that shape the courses apart from the changeable cells, which KurseAusVorlage
// compares one by one. A later time point alone makes the basis differ and forces a reload,
// because course lookup and mark checks depend on it.
TDataComposerVorlage::Grundlage TQPhDataComposer::KursGrundlage(int zp)
{
    TDataComposerVorlage::Grundlage g;
    g.zp = zp;
    g.regelJahr = RegelJahr();
    g.automatikBloecke = FSchueler->automatikBloecke;
    g.sprache11 = FSchueler->FSprache11->fach();
    g.spaete13Kurse = FCheckDM->Context().GetSpaete13Kurse();
    g.ab2019 = FCheckDM->Context().istJahrgang2019Ab2018();
    g.zeilen = daten().sld.zeilenVon(FSchueler->SchuelerNr);
    return g;
}

// The check writes no table the courses are made from but the choice rows'
// blocks and second subjects; the values read of those must be the same.
bool TQPhDataComposer::KurseAusVorlage(const TDataComposerVorlage& vorlage,
                                       const TDataComposerVorlage::Grundlage& grundlage)
{
    if (!vorlage.kurse || !(vorlage.kurse->grundlage == grundlage))
        return false;
    const TCheckTabelle& sld = daten().sld;
    for (const TDataComposerVorlage::Gelesen& g : vorlage.kurse->gelesen) {
        const TCheckZeile& z = sld.zeile(g.zeile);
        if (text(z, cPVFach[g.halbjahr]) != g.pvFach)
            return false;
        // The value is recorded when the block preset came from the column. Under automatic
        // distribution it is empty, and a changed column does not invalidate the template.
        if (g.eingebracht && ganz(z, cEingebracht[g.halbjahr]) != *g.eingebracht)
            return false;
    }
    // The Elfer rows are not visited in a replay, so their one effect has to be repeated here.
    if (vorlage.kurse->theorieKursIn11)
        FSchueler->TheorieKursIn11 = true;
    for (const TKursVorlage& r : vorlage.kurse->kurse)
        KursAnlegen(r);
    m_fach = vorlage.kurse->fach;
    return true;
}

// Builds the course object for a fresh load and for a replay alike, so both give the same result.
// Whatever influences a course must therefore be in TKursVorlage; anything set elsewhere would be
// lost on replay.
TCheckKurs* TQPhDataComposer::KursAnlegen(const TKursVorlage& r)
{
    const bool alt = ist2002();
    TCheckKurs* k = NeuerKurs(r.id, r.kuerzel, r.fach);
    k->sem = r.sem;
    k->lk = r.lk;
    k->typ = r.typ;
    k->art = r.art;
    k->funktion = r.funktion;
    k->blockvorgabe = r.blockvorgabe;
    if (!alt)
        k->setKursEingetragen(r.mitKurs);
    k->setStunden(r.stunden);
    if (!alt && r.mitKurs)
        k->setTypFilter(r.typFilter);
    for (const TDataComposerVorlage::Valenz& w : r.valenzen) {
        auto* v = new TValenz(k);
        v->verwend = w.verwend;
        v->fach = w.fach;
        v->kategorie = w.kategorie;
        v->aufgabenfeld = w.aufgabenfeld;
        v->thema = w.thema;
        v->indivsp = w.indivsp;
        v->sportart = w.sportart;
        k->addValenz(v);
    }
    // The index refers to r.valenzen, so the valences have to be added in that order; a negative
    // value means none was chosen.
    if (r.gewaehlt >= 0)
        k->setValenz(k->valenzen[r.gewaehlt]);
    // Null separates a missing mark from a real 0, as both are stored with the note 0.
    k->Null = r.Null;
    k->setNote(r.note);
    return k;
}

void TQPhDataComposer::PruefungenLaden(int zp)
{
    TCheckSchueler& p = *FSchueler;
    TDataComposerVorlage* vl = vorlage();
    // The range of exam kinds depends on the regulation; the stored records are counted from its
    // first kind.
    const int erste = ist2002() ? PLK1 : pkP1;
    const int letzte = ist2002() ? PP4Ersatz : pkPErsatz;
    TDataComposerVorlage::PruefungsStand vorher;
    if (vl) {
        // The flags and the subject position belong to the compared state because a replay
        // overwrites them with the recorded outcome, which is right just for the same starting
        // point.
        vorher = {zp,      RegelJahr(), p.besondLL, p.DatenKomplett, p.IrgendeineZusatzPruefung,
                  m_fach, daten().pkurse.zeilenVon(p.SchuelerNr)};
        if (vl->pruefungen && vl->pruefungen->vorher == vorher && vl->pruefungen->erste == erste) {
            const TDataComposerVorlage::Pruefungen& g = *vl->pruefungen;
            for (std::size_t i = 0; i < g.records.size(); ++i) {
                const TDataComposerVorlage::Pruefung& w = g.records[i];
                // Records are stored without their kind: index 2 belongs to the kind erste + 2.
                TPFLeistungen* r = p.GetPfL(PKennungen(erste + int(i)));
                r->fach = w.fach;
                r->kategorie = w.kategorie;
                r->aufgabenfeld = w.aufgabenfeld;
                r->pfWaehlbar = w.pfWaehlbar;
                r->lfWaehlbar = w.lfWaehlbar;
                r->klausur = w.klausur;
                r->KlausurNull = w.KlausurNull;
                r->mdl = w.mdl;
                r->mdlNull = w.mdlNull;
                r->mdlPruefung = w.mdlPruefung;
                r->termin = w.termin;
                r->terminNull = w.terminNull;
            }
            p.DatenKomplett = g.DatenKomplett;
            p.IrgendeineZusatzPruefung = g.IrgendeineZusatzPruefung;
            m_fach = g.fach;
            return;
        }
    }
    QSet<int> kennungen;
    for (int i : daten().pkurse.zeilenVon(p.SchuelerNr)) {
        // a second row of one kind would silently replace the first
        const int k = ganz(daten().pkurse.zeile(i), QStringLiteral("Kennung"));
        // Kinds outside the known range are not tested for duplicates, as PKursLaden ignores them
        // anyway.
        if (kennungen.contains(k) && k >= 0 && k < PKennungenCount)
            throw EFalscheDaten(QStringLiteral("Für %1 sind mehrere Prüfungsangaben gespeichert")
                                    .arg(QString::fromUtf8(PKennungenText[std::size_t(k)])));
        kennungen.insert(k);
        PKursLaden(daten().pkurse.zeile(i), zp);
    }
    if (!vl)
        return;
    TDataComposerVorlage::Pruefungen neu;
    neu.vorher = std::move(vorher);
    neu.erste = erste;
    // Kinds without a row are recorded too. This point is reached when no row has raised, so
    // faulty data is examined again on the next run.
    for (int k = erste; k <= letzte; ++k) {
        const TPFLeistungen* r = p.GetPfL(PKennungen(k));
        neu.records.push_back({r->fach, r->kategorie, r->aufgabenfeld, r->pfWaehlbar, r->lfWaehlbar, r->klausur,
                               r->KlausurNull, r->mdl, r->mdlNull, r->mdlPruefung, r->termin, r->terminNull});
    }
    neu.DatenKomplett = p.DatenKomplett;
    neu.IrgendeineZusatzPruefung = p.IrgendeineZusatzPruefung;
    neu.fach = m_fach;
    vl->pruefungen = std::move(neu);
}

void TQPhDataComposer::BLLLaden(int zp)
{
    TCheckSchueler& p = *FSchueler;
    const TCheckZeile& s = schueler();
    p.besondLL = wahr(s, QStringLiteral("BesondLL"));
    // Without a special achievement its other fields keep the values they had.
    if (!p.besondLL)
        return;
    if (istNull(s, QStringLiteral("BLLFach")))
        throw EFalscheDaten(QStringLiteral("Es wurde kein Fach für die besondere Lernleistung angegeben"));
    p.BLLSchriftlNull = istNull(s, QStringLiteral("BLLSchriftl"));
    p.BLLSchriftl = ganz(s, QStringLiteral("BLLSchriftl"));
    p.BLLKolloqiumNull = istNull(s, QStringLiteral("BLLKolloqium"));
    p.BLLKolloqium = ganz(s, QStringLiteral("BLLKolloqium"));
    p.BLLKollTerminNull = istNull(s, QStringLiteral("BLLKollTermin"));
    p.BLLKollTermin = s.value(QStringLiteral("BLLKollTermin")).toDateTime();
    p.IrgendeineZusatzPruefung = true;
    // A missing written mark is tolerated up to zpP4Noten and raises afterwards.
    if (p.BLLSchriftlNull) {
        if (zp > zpP4Noten)
            throw EFalscheDaten(QStringLiteral("Es fehlt die Benotung des schriftl. Anteils der besonderen Lernleistung"));
        p.DatenKomplett = false;
    }
    // A missing colloquium mark raises nothing here; CheckFreiwBisAbgeschl demands it at
    // zpAbgeschlossen.
    if (p.BLLKolloqiumNull)
        p.DatenKomplett = false;
}

void TQPhDataComposer::PKursLaden(const TCheckZeile& z, int zp)
{
    TCheckSchueler& p = *FSchueler;
    const int k = ganz(z, QStringLiteral("Kennung"));
    if (k < 0 || k >= PKennungenCount)
        return;
    const bool alt = ist2002();
    if (alt) {
        // Kinds after PP4 count when PP4 is sport. The test reads the PP4 record, so that row has
        // to be loaded before.
        if (k > PP4 && p.GetPfL(PP4)->kategorie != fkSport)
            return;
        if (k > PP4Ersatz)
            return;
    } else {
        if (k < pkP1 || k > pkPErsatz)
            return;
        // A replacement exam needs sport among P1 to P5, and those rows have to be loaded first,
        // or the row is dropped silently.
        if (k == pkPErsatz) {
            bool sport = false;
            for (int i = pkP1; i <= pkP5; ++i)
                sport = sport || (!p.GetPfL(PKennungen(i))->fach.isEmpty() &&
                                  p.GetPfL(PKennungen(i))->kategorie == fkSport);
            if (!sport)
                return;
        }
    }
    TPFLeistungen* r = p.GetPfL(PKennungen(k));
    const QString fach = text(z, QStringLiteral("Fach"));
    r->fach = fach;
    // An empty subject is accepted for pkPErsatz; for other kinds it is an error that names the
    // exam.
    if (fach.isEmpty()) {
        if (k == pkPErsatz)
            return;
        const QString lang = QString::fromUtf8(PKennungenText[std::size_t(k)]);
        throw EFalscheDaten(alt ? QStringLiteral("Es wurde kein Fach für %1 angegeben").arg(lang)
                                : QStringLiteral("Es wurde kein Fach als %1 angegeben").arg(lang));
    }
    // Sets the current subject that the category, field and row queries below refer to, so it has
    // to come before them.
    FachPositionieren(fach);
    r->kategorie = FachKategorie();
    r->aufgabenfeld = FachAufgabenfeld();
    const SchulArten sa = p.SchulArt;
    const TCheckZeile* f = fachZeile();
    // the category sets decide first, the subject row's flag otherwise
    const auto waehlbar = [&](const FachKategorienSet& immer, const FachKategorienSet& nie, const QString& spalte) {
        if (immer.contains(r->kategorie))
            return true;
        if (nie.contains(r->kategorie))
            return false;
        return f && wahr(*f, spalte);
    };
    // For example, fkSeminar in 2016 is in the refusing set and stays inadmissible whatever the
    // subject row says, while fkSport is in neither set and follows the Pruefungsfach column.
    r->pfWaehlbar = waehlbar(TKategorieSets::PFImmer(RegelJahr(), sa), TKategorieSets::PFNie(RegelJahr(), sa),
                             QStringLiteral("Pruefungsfach"));
    r->lfWaehlbar = waehlbar(TKategorieSets::LFImmer(RegelJahr(), sa), TKategorieSets::LFNie(RegelJahr(), sa),
                             QStringLiteral("Leistungsfach"));

    const int mdlFach = MdlPruefungsfach();
    // Replacement kinds end here: subject, category and admissibility are enough, marks and dates
    // are not read.
    if (alt ? k > PP4 : (k < pkP1 || k > pkP5))
        return;
    // The written exams run up to PP3 under 2002 and up to P4 later; the kind after them is oral.
    const bool schriftlich = alt ? k <= PP3 : k <= pkP4;
    const QString kurz = QString::fromUtf8(PKennungenKurzText[std::size_t(k)]);
    NoteImBereich(opt(z, QStringLiteral("Klausur")), 0, 15, fach, QStringLiteral("schriftliche Prüfung ") + kurz);
    NoteImBereich(opt(z, QStringLiteral("Mdl")), 0, 15, fach, QStringLiteral("mündliche Prüfung ") + kurz);
    if (schriftlich) {
        r->KlausurNull = istNull(z, QStringLiteral("Klausur"));
        r->klausur = ganz(z, QStringLiteral("Klausur"));
        // With a special achievement under the later regulations P4 may lack its written mark;
        // that neither raises nor makes the data incomplete.
        if (r->KlausurNull && !(!alt && k == pkP4 && p.besondLL)) {
            if (zp > zpP4Noten)
                throw EFalscheDaten(QStringLiteral("Es fehlt das Ergebnis der schriftl. Prüfung in ") + fach);
            p.DatenKomplett = false;
        }
        r->mdlPruefung = static_cast<mdlPruefungsArten>(ganz(z, QStringLiteral("MdlPruefungsArt")));
        if (r->mdlPruefung != mpaKeine)
            p.IrgendeineZusatzPruefung = true;
    }
    r->mdlNull = istNull(z, QStringLiteral("Mdl"));
    r->mdl = ganz(z, QStringLiteral("Mdl"));
    // An oral mark is expected in the oral exam subject and wherever an additional oral exam is
    // set.
    const bool muendlich = k == mdlFach || r->mdlPruefung != mpaKeine;
    if (r->mdlNull && muendlich) {
        // The oral exam subject raises once admission is past. A missing additional oral mark just
        // makes the data incomplete, and the check at zpAbgeschlossen reports it.
        if (k == mdlFach && zp > zpZulassung)
            throw EFalscheDaten(alt ? QStringLiteral("Es fehlt die Benotung der P4-Prüfung")
                                    : QStringLiteral("Es fehlt die Benotung der P5-Prüfung"));
        p.DatenKomplett = false;
    }
    if (!muendlich)
        return;
    // Assume no date until the slot is found and yields one; an unknown slot thus counts as not
    // scheduled.
    r->terminNull = true;
    const int t = daten().tzr.finde(z.value(QStringLiteral("TagZeitRaum")));
    if (t >= 0) {
        if (const std::optional<QDateTime> termin = daten().termin(t)) {
            r->termin = *termin;
            r->terminNull = false;
        }
    }
    // A missing date has consequences under 2002 alone; for later regulations terminNull simply
    // stays set.
    if (alt && r->terminNull) {
        if (k == mdlFach && zp > zpZulassung)
            throw EFalscheDaten(QStringLiteral("Für die P4-Prüfung wurde kein Zeitpunkt festgelegt"));
        if (zp > zpAngesetzteP)
            throw EFalscheDaten(QStringLiteral("Für die mdl. Prüfung im Fach ") + fach +
                                QStringLiteral(" wurde kein Termin festgelegt"));
        p.DatenKomplett = false;
    }
}

// Tells whether the practical sport mark is missing although it is needed: no mark, no attest, and
// sport as one of the listed exams. Under 2002 PP3 is not among them. The answer depends on
// SportPraktischNull, so ask before a method that puts in 15 points clears it.
bool TQPhDataComposer::SportPraxisFehlt()
{
    TCheckSchueler& p = *FSchueler;
    if (!p.SportPraktischNull || p.SportAttest)
        return false;
    const std::vector<PKennungen> rollen =
        ist2002() ? std::vector<PKennungen>{PLK1, PLK2, PP4} : std::vector<PKennungen>{pkP1, pkP2, pkP3, pkP4, pkP5};
    for (PKennungen k : rollen)
        if (!p.GetPfL(k)->fach.isEmpty() && p.GetPfL(k)->kategorie == fkSport)
            return true;
    return false;
}

void TQPhDataComposer::SportValenz(TDataComposerVorlage::Valenz& v, const QString& thema)
{
    v.thema = thema;
    // Counts as an individual sport unless the chain from theme to Sportart to the sport's row is
    // complete; a break anywhere leaves this value and an empty name.
    v.indivsp = true;
    v.sportart.clear();
    if (thema.isEmpty())
        return;
    const int t = daten().themen.finde(thema);
    if (t < 0)
        return;
    const QVariant art = daten().themen.zeile(t).value(QStringLiteral("Sportart"));
    if (art.isNull())
        return;
    const int s = daten().sportarten.finde(art);
    if (s < 0)
        return;
    v.sportart = text(daten().sportarten.zeile(s), QStringLiteral("Bezeichnung"));
    v.indivsp = wahr(daten().sportarten.zeile(s), QStringLiteral("Individual"));
}

// Default weekly hours for a choice without a course row. Under 2002 an advanced course has 5
// hours, or 6 in sport. Later, ktENiv has 5 from the 2019 year group on, with 6 for sport and 2
// for sport theory; before that it is 4, and 1 for theory.
int TQPhDataComposer::HoursOhneKurs(const TKursVorlage& r, FachKategorien kat) const
{
    const bool sport = kat == fkSport;
    if (ist2002()) {
        if (sport)
            return r.lk ? 6 : 2;
        if (r.lk)
            return 5;
        // Applies to the first two half-years: the language in FSprache11 has 4 hours there and
        // drops to 3 from half-year 3.
        if ((r.sem == 1 || r.sem == 2) && !r.fach.isEmpty() && FSchueler->FSprache11->fach() == r.fach)
            return 4;
        return 3;
    }
    const bool ab2019 = FCheckDM->Context().istJahrgang2019Ab2018();
    const bool theorie = sport && r.funktion == wfSportTheorie;
    if (r.typ == ktENiv) {
        if (ab2019)
            return theorie ? 2 : (sport ? 6 : 5);
        return theorie ? 1 : 4;
    }
    if (r.typ == ktGNiv3)
        return ab2019 ? 3 : 4;
    return 2;
}

void TQPhDataComposer::SLDZeileLaden(int zeile, int zp)
{
    TCheckSchueler& p = *FSchueler;
    const TCheckZeile& z = daten().sld.zeile(zeile);
    const bool alt = ist2002();
    const auto funktion = static_cast<WahlFunktionen>(ganz(z, QStringLiteral("Funktion")));
    // Such a row produces no course and is not recorded for the template.
    if (funktion == wfStill)
        return;
    const int von = ganz(z, QStringLiteral("Von"));
    const int bis = ganz(z, QStringLiteral("Bis"));
    // Elfer rows produce no course either. They matter through sport theory alone, which under
    // 2002 must also end in half-year 2.
    if (wahr(z, QStringLiteral("Elfer"))) {
        if (funktion == wfSportTheorie && (!alt || bis == 2)) {
            p.TheorieKursIn11 = true;
            if (m_aufnahme)
                m_aufnahme->theorieKursIn11 = true;
        }
        return;
    }
    const QString fach = text(z, QStringLiteral("Fach"));
    const int typ = ganz(z, QStringLiteral("Typ"));
    QString kurs;
    const TCheckZeile* kz = KursDerWahl(z, zp, fach, kurs);
    // the course's valence rows, found once for its half-years
    const QList<int> valenzZeilen = kz ? daten().valenzen.zeilenVon(text(*kz, QStringLiteral("ID"))) : QList<int>();
    // One choice row becomes one course per half-year: Von 1 and Bis 4 give four courses with the
    // same ID and subject.
    for (int s = von; s <= bis; ++s) {
        TKursVorlage r;
        r.id = ganz(z, QStringLiteral("ID"));
        r.kuerzel = kurs;
        r.fach = fach;
        r.sem = s;
        r.lk = alt ? typ == ktLK : typ == ktENiv;
        r.typ = static_cast<KursTypen>(typ);
        r.art = static_cast<KursArten>(ganz(z, QStringLiteral("Art")));
        r.funktion = funktion;
        // Stays empty under automatic distribution, which tells KurseAusVorlage not to compare the
        // column.
        std::optional<int> eingebracht;
        if (p.automatikBloecke) {
            r.blockvorgabe = AbiBloeckeSet{abBlock1, abBlock2, abBlock3};
        } else {
            eingebracht = ganz(z, cEingebracht[s]);
            r.blockvorgabe = IntToAbiBloecke(*eingebracht);
        }
        // A filled PVFach selects, for this half-year, the valence of a second subject of the
        // course; otherwise the chosen subject itself is used.
        const QString pvFach = text(z, cPVFach[s]);
        const QString gewaehlt = pvFach.isEmpty() ? fach : pvFach;
        r.mitKurs = kz != nullptr;
        if (kz)
            KursValenzenLaden(r, *kz, valenzZeilen, s, gewaehlt);
        else
            ValenzOhneKursLaden(r, fach, gewaehlt);
        const std::optional<int> note = opt(z, cLeistung[s]);
        r.Null = !note.has_value();
        r.note = note.value_or(0);
        // The course is created before its mark is checked, because the check reads the valence in
        // use from it.
        const TCheckKurs* k = KursAnlegen(r);
        HalbjahresNotePruefen(k, note, s, zp, kurs, fach);
        if (m_aufnahme) {
            m_aufnahme->gelesen.push_back({zeile, s, pvFach, eingebracht});
            // Moved last, since `r` is empty afterwards.
            m_aufnahme->kurse.push_back(std::move(r));
        }
    }
}

// The course key of a choice at this time point and its course row (null
// without a key); raises when a course is required or unknown.
const TCheckZeile* TQPhDataComposer::KursDerWahl(const TCheckZeile& z, int zp, const QString& fach, QString& kurs)
{
    const bool alt = ist2002();
    const int von = ganz(z, QStringLiteral("Von"));
    bool kursPflicht = false;
    // While choices are being made, a course counts when Wunsch1 is the single wish. With Wunsch1
    // and Wunsch2 filled the key stays empty and the choice is loaded without a course.
    if (zp <= zpWahlen) {
        const bool w1 = !istNull(z, QStringLiteral("Wunsch1"));
        const bool w2 = !istNull(z, QStringLiteral("Wunsch2"));
        const bool w3 = !istNull(z, QStringLiteral("Wunsch3"));
        if (w1 && !w2 && !w3)
            kurs = text(z, QStringLiteral("Wunsch1"));
    } else if (von <= 2 || !FCheckDM->Context().GetSpaete13Kurse() || zp > zpSem1) {
        // A course is required from here on, except for choices starting in half-year 3 or later
        // when late courses are enabled and the time point is not past zpSem1. With Von 3 at
        // zpSem1 the method returns null, one time point later a missing key raises.
        kursPflicht = true;
        kurs = text(z, QStringLiteral("Kurs"));
    }
    if (kursPflicht && kurs.isEmpty())
        throw EFalscheDaten(QStringLiteral("Es wurde kein Kurs für die ") + fach + QStringLiteral("-Wahl eingetragen"));
    if (kurs.isEmpty())
        return nullptr;
    const int ki = daten().kurse.finde(kurs);
    if (ki < 0)
        throw EFalscheDaten(alt ? QStringLiteral("Der Kurs ") + kurs + QStringLiteral(" konnte nicht gefunden werden")
                                : QStringLiteral("Der Kurs ") + kurs + QStringLiteral(" existiert nicht."));
    return &daten().kurse.zeile(ki);
}

// Hours, level filter and the valences of half-year s from the course row.
void TQPhDataComposer::KursValenzenLaden(TKursVorlage& r, const TCheckZeile& kz, const QList<int>& valenzZeilen, int s,
                                         const QString& gewaehlt)
{
    const bool alt = ist2002();
    // Hours are stored per school year: half-years 1 and 2 read Stunden12, 3 and 4 read Stunden13.
    r.stunden = ganz(kz, s <= 2 ? QStringLiteral("Stunden12") : QStringLiteral("Stunden13"));
    if (!alt) {
        KursTypenSet filter;
        if (wahr(kz, QStringLiteral("ENKurs")))
            filter.include(ktENiv);
        if (wahr(kz, QStringLiteral("GN4Kurs")))
            filter.include(ktGNiv3);
        if (wahr(kz, QStringLiteral("GN2Kurs")))
            filter.include(ktGNiv2);
        r.typFilter = filter;
    }
    for (int vi : valenzZeilen) {
        const TCheckZeile& vz = daten().valenzen.zeile(vi);
        // A valence row applies from Anfang to Ende inclusive, so a row for 3 to 4 is skipped in
        // half-year 2.
        if (ganz(vz, QStringLiteral("Anfang")) > s || ganz(vz, QStringLiteral("Ende")) < s)
            continue;
        // The use is stored per half-year; vwKompetenz valences exist under 2002 and are left out
        // for later regulations.
        const int verwend = ganz(vz, cVerwend[s]);
        if (!alt && verwend == vwKompetenz)
            continue;
        TDataComposerVorlage::Valenz v;
        v.verwend = static_cast<Verwendungen>(verwend);
        v.fach = text(vz, QStringLiteral("Fach"));
        FachPositionieren(v.fach);
        v.kategorie = FachKategorie();
        v.aufgabenfeld = FachAufgabenfeld();
        const QString thema = text(vz, cThema[s]);
        SportValenz(v, thema);
        // The first matching valence wins. The index is taken before push_back and therefore
        // points at the element about to be added.
        if (r.gewaehlt < 0 && v.fach == gewaehlt)
            r.gewaehlt = int(r.valenzen.size());
        r.valenzen.push_back(std::move(v));
    }
    const TDataComposerVorlage::Valenz* v = r.inUse();
    // A theme already covered by a real course is struck off once, so that ValenzOhneKursLaden
    // does not hand it to a later sport choice as well.
    if (gewSportThemen && v && v->kategorie == fkSport && !v->thema.isEmpty())
        gewSportThemen->removeOne(v->thema);
}

// Without a course: one valence of the chosen subject, hours by category.
void TQPhDataComposer::ValenzOhneKursLaden(TKursVorlage& r, const QString& fach, const QString& gewaehlt)
{
    const bool alt = ist2002();
    TDataComposerVorlage::Valenz v;
    v.fach = gewaehlt;
    FachPositionieren(gewaehlt);
    v.kategorie = FachKategorie();
    v.aufgabenfeld = FachAufgabenfeld();
    // The order decides: a project or practical course is not creditable even in its own subject.
    // Otherwise the own subject is regular. A second subject counts as vwKompetenz under 2002 if
    // it is German, mathematics or a foreign language, and as polyvalent in the other cases.
    if (r.art == kaProjekt || r.art == kaFachpraxis)
        v.verwend = vwNichtAnrechenbar;
    else if (gewaehlt == fach)
        v.verwend = vwRegulaer;
    else if (alt && (v.kategorie == fkDeutsch || v.kategorie == fkMathematik || KatFremdsprachen.contains(v.kategorie)))
        v.verwend = vwKompetenz;
    else
        v.verwend = vwPolyvalent;
    if (v.kategorie == fkSport) {
        QString thema;
        // Taking the theme off the list gives the next sport half-year without a course the
        // following theme; when none is left, the theme stays empty.
        if (gewSportThemen && !gewSportThemen->isEmpty())
            thema = gewSportThemen->takeFirst();
        SportValenz(v, thema);
    }
    r.valenzen.push_back(std::move(v));
    // Hours follow the chosen subject, not the second one, so the position has to be set back
    // before the category is read.
    FachPositionieren(fach);
    r.stunden = HoursOhneKurs(r, FachKategorie());
}

// Raises when the mark of half-year s is missing or not allowed.
void TQPhDataComposer::HalbjahresNotePruefen(const TCheckKurs* k, const std::optional<int>& note, int s, int zp,
                                             const QString& kurs, const QString& fach)
{
    const auto funktion = k->funktion;
    NoteImBereich(note, 0, 15, fach, s);
    // A course without a valence in use counts as markable; vwNichtBewertbar and wfHuckePack
    // exclude a mark.
    const bool bewertbar = (!k->v || k->v->verwend != vwNichtBewertbar) && funktion != wfHuckePack;
    if (bewertbar) {
        // Last time point at which the mark of half-year 1 to 4 may still be missing: half-year 3
        // needs one as soon as zpSem2 is past. Index 0 merely keeps the access in range for other
        // half-years, which the condition then rules out.
        const int grenze[5] = {0, zpVersKonf, zp13erKurse, zpSem2, zpSem3};
        if (!note && zp > grenze[s < 1 || s > 4 ? 0 : s] && s >= 1 && s <= 4 && funktion != wfSportTheorie)
            throw EFalscheDaten(
                QStringLiteral("Für Halbjahr %1 wurde im Kurs %2 keine Note eingetragen").arg(s).arg(kurs));
    } else if (note) {
        // A mark where none is possible is refused, as it would otherwise go unnoticed.
        throw EFalscheDaten(QStringLiteral("Der Kurs ") + kurs +
                            QStringLiteral(" ist nicht bewertbar. Es ist jedoch eine Note eingetragen"));
    }
}

// ---- check steps after the choices

void TQPhDataComposer::CheckZulassung(bool v)
{
    // Runs before the writing calls because it raises when passing is out of reach; in that case
    // none of the results below are written.
    BestePruefungErreichbar(MdlPruefungsfach(), false, v);
    FCheckDM->VorAbiErgebnisseSchreiben();
    FCheckDM->BlockVerteilungUndValenzenSchreiben(v);
    FCheckDM->KorrigiereFremdsprachenTable();
}

void TQPhDataComposer::CheckP4Noten(bool v)
{
    // The range ends with the last written subject, so the stored result of the oral exam subject
    // counts, and sport and special achievement are raised just where their marks are missing.
    BestePruefungErreichbar(LetztesSchriftlichesFach(), true, v);
    FCheckDM->BlockVerteilungUndValenzenSchreiben(v);
    FCheckDM->VorAbiErgebnisseSchreiben();
    FCheckDM->KorrigiereFremdsprachenTable();
}

void TQPhDataComposer::CheckKlausurNoten(bool v)
{
    // First the result without additional oral exams is written; the lines after it answer whether
    // the best oral results would be enough.
    OhneMuendlicheSchreiben(v);
    // Written marks are known at this stage and stay as they are.
    BestePruefung(ErstesPruefungsfach(), LetztesSchriftlichesFach(), false, true);
    SportPraktischAuf15();
    // OhneMuendlicheSchreiben has set the colloquium to 0 as a present mark, so it has to be
    // raised explicitly.
    FSchueler->BLLKolloqium = 15;
    ErreichbarBerechnen(true, false, v);
}

void TQPhDataComposer::CheckAngesetzteP(bool v)
{
    TCheckSchueler& p = *FSchueler;
    const std::vector<mdlPruefungsArten> vorher = OhneMuendlicheSchreiben(v);
    const int erste = ErstesPruefungsfach();
    // Entry i belongs to the exam erste + i. Just the exams that were scheduled get their oral
    // exam back, now with 15 points.
    for (std::size_t i = 0; i < vorher.size(); ++i)
        if (vorher[i] == mpaAngesetzt)
            BestePruefung(erste + int(i), erste + int(i), false, true);
    p.BLLKolloqium = 15;
    SportPraktischAuf15();
    Berechnen(true, false, v);
    // Stored at this point because it describes what the scheduled exams can achieve; the next
    // calculation replaces erg.
    daten().schueler.setze(FCheckDM->SchuelerZeile(), QStringLiteral("OWPErfuellteBedingungen"),
                           AbiBedingungenToInt(p.erg.ErfuellteBedingungen));
    // If that is not enough, voluntary exams in the remaining subjects may help, so those get 15
    // points too before the final test.
    for (int i = erste; i <= MdlPruefungsfach(); ++i) {
        TPFLeistungen* r = pfl(i);
        if (r->mdlPruefung != mpaAngesetzt) {
            r->mdlPruefung = mpaFreiwillig;
            r->mdl = 15;
            r->mdlNull = false;
        }
    }
    ErreichbarBerechnen(true, false, v);
}

void TQPhDataComposer::CheckFreiwBisAbgeschl(bool v)
{
    TCheckSchueler& p = *FSchueler;
    const int z = zp();
    const int zeile = FCheckDM->SchuelerZeile();
    // The result from the stored marks is written first, before placeholders of 15 points change
    // the pupil.
    ErgebnisseSchreiben(v);
    // Clears the values of an earlier run, since a new next exam is not found in every case below.
    if (z == zpFreiwilligeP) {
        daten().schueler.setze(zeile, QStringLiteral("NaechstePruefung"), QVariant());
        daten().schueler.setze(zeile, QStringLiteral("Mindestpunktzahl"), QVariant());
    }
    if (!p.DatenKomplett) {
        // Ends up as the last written subject whose oral mark is missing; that one is named in the
        // error at zpAbgeschlossen.
        int fehlt = -1;
        for (int i = ErstesPruefungsfach(); i <= LetztesSchriftlichesFach(); ++i) {
            TPFLeistungen* r = pfl(i);
            if (r->mdlPruefung != mpaKeine && r->mdlNull) {
                r->mdl = 15;
                r->mdlNull = false;
                fehlt = i;
            }
        }
        // Both answers have to be kept now, because the next lines fill in the marks and clear the
        // null flags.
        const bool kolloquiumFehlt = p.BLLKolloqiumNull;
        const bool praxisFehlt = SportPraxisFehlt();
        SportBLLAuf15(true, false);
        if (p.BLLKolloqiumNull) {
            p.BLLKolloqium = 15;
            p.BLLKolloqiumNull = false;
        }
        // Raises when even full marks would not do, so an unreachable pass is reported before a
        // missing mark.
        ErreichbarBerechnen(true, false, v);
        if (z == zpFreiwilligeP) {
            QString np;
            QDateTime npt;
            int mpz = 0;
            bool gibt = false;
            FCheckDM->Regel([&] { gibt = p.CalcMindestPunktzahl(np, npt, mpz); });
            // regulation 2002 writes the fields even without a next exam
            if (gibt || ist2002()) {
                daten().schueler.setze(zeile, QStringLiteral("NaechstePruefung"), np);
                daten().schueler.setze(zeile, QStringLiteral("NaechstePruefungTermin"), npt);
                daten().schueler.setze(zeile, QStringLiteral("Mindestpunktzahl"), mpz);
            }
        } else if (z == zpAbgeschlossen) {
            if (fehlt >= 0)
                throw EFalscheDaten(QStringLiteral("Es fehlt die Benotung der mdl. Prüfung in ") +
                                    QString::fromUtf8(PKennungenKurzText[std::size_t(fehlt)]));
            // The null flag alone is not enough: without a special achievement there is no
            // colloquium to demand.
            if (kolloquiumFehlt && p.besondLL)
                throw EFalscheDaten(QStringLiteral("Es fehlt die Benotung des Kolloquiums der besonderen Lernleistung"));
            if (praxisFehlt)
                throw EFalscheDaten(QStringLiteral("Es fehlt die Benotung des praktischen Anteils im Prüfungsfach Sport"));
        }
    } else if (!p.AbiBedErfuellt()) {
        // With an additional exam on record and the data complete, failing is reported straight
        // away as unmet conditions.
        if (p.IrgendeineZusatzPruefung)
            Unerfuellt(p.erg.ErfuellteBedingungen);
        // Kept because Berechnen replaces erg. If the best oral results would lead to a pass, the
        // conditions of the real result are reported as unmet; if not, passing is unreachable.
        const AbiBedingungenSet gemerkt = p.erg.ErfuellteBedingungen;
        BestePruefung(ErstesPruefungsfach(), LetztesSchriftlichesFach(), false, true);
        p.BLLKolloqium = 15;
        p.BLLKolloqiumNull = false;
        Berechnen(true, false, v);
        if (p.AbiBedErfuellt())
            Unerfuellt(gemerkt);
        Unerreichbar();
    }
}

// ---- helpers of the check steps

TPFLeistungen* TQPhDataComposer::pfl(int kennung) { return FSchueler->GetPfL(PKennungen(kennung)); }

void TQPhDataComposer::Berechnen(bool optimierend, bool mitBelegung, bool v)
{
    FCheckDM->Regel([&] { FSchueler->CalcAbi(optimierend, mitBelegung, v); });
}

// Raises through Unerreichbar when the conditions are not met, so code after a call can rely on a
// pass with the marks put in.
void TQPhDataComposer::ErreichbarBerechnen(bool optimierend, bool mitBelegung, bool v)
{
    Berechnen(optimierend, mitBelegung, v);
    if (!FSchueler->AbiBedErfuellt())
        Unerreichbar();
}

// Puts the exams up to `bis` at 15 points, written and oral, then sport and special achievement,
// and tests the outcome. The pupil keeps these marks afterwards, and what the callers write is
// based on them.
void TQPhDataComposer::BestePruefungErreichbar(int bis, bool sportNurWoNull, bool v)
{
    BestePruefung(ErstesPruefungsfach(), bis, true, true);
    SportBLLAuf15(sportNurWoNull, true);
    ErreichbarBerechnen(true, true, v);
}

// Switches off the additional oral exams, writes the result and returns the former exam kinds in
// order, starting with the first exam subject. The pupil is not restored; a caller that needs the
// old kinds has to use the returned list.
std::vector<mdlPruefungsArten> TQPhDataComposer::OhneMuendlicheSchreiben(bool v)
{
    std::vector<mdlPruefungsArten> vorher;
    for (int i = ErstesPruefungsfach(); i <= LetztesSchriftlichesFach(); ++i) {
        vorher.push_back(pfl(i)->mdlPruefung);
        pfl(i)->mdlPruefung = mpaKeine;
    }
    // With the null flag cleared, the 0 counts as an actual mark and not as a missing one.
    FSchueler->BLLKolloqium = 0;
    FSchueler->BLLKolloqiumNull = false;
    ErgebnisseSchreiben(v);
    return vorher;
}

// Calculates before writing, because the write calls have no results of their own to work from but
// the pupil's.
void TQPhDataComposer::ErgebnisseSchreiben(bool v)
{
    Berechnen(true, true, v);
    FCheckDM->BlockVerteilungUndValenzenSchreiben(v);
    FCheckDM->AbiErgebnSchreiben();
    FCheckDM->KorrigiereFremdsprachenTable();
}

// Leaves a stored practical mark untouched, unlike SportBLLAuf15 with nurWoNull false.
void TQPhDataComposer::SportPraktischAuf15()
{
    if (FSchueler->SportPraktischNull) {
        FSchueler->SportPraktisch = 15;
        FSchueler->SportPraktischNull = false;
    }
}

void TQPhDataComposer::Unerreichbar()
{
    // The first argument tells the override which case to report: true for unreachable here, false
    // for unmet in Unerfuellt.
    AbiturBedWerfen(true, FSchueler->besondLL, FSchueler->erg.ErfuellteBedingungen);
    std::terminate(); // not reached: every override raises
}

void TQPhDataComposer::Unerfuellt(AbiBedingungenSet erfbed)
{
    AbiturBedWerfen(false, FSchueler->besondLL, erfbed);
    std::terminate(); // not reached: every override raises
}

// Both ends are included, so equal bounds treat a single exam, as CheckAngesetzteP does. Raising
// the oral part also marks the exam as scheduled, since the mark alone would not say that an oral
// exam takes place.
void TQPhDataComposer::BestePruefung(int von, int bis, bool schriftlich, bool muendlich)
{
    for (int i = von; i <= bis; ++i) {
        TPFLeistungen* r = pfl(i);
        if (schriftlich) {
            r->klausur = 15;
            r->KlausurNull = false;
        }
        if (muendlich) {
            r->mdlPruefung = mpaAngesetzt;
            r->mdl = 15;
            r->mdlNull = false;
        }
    }
}

void TQPhDataComposer::NotenAuf15VorZeitpunkt()
{
    const int z = zp();
    for (TCheckKurs* k : FSchueler->AlleKurse()) {
        // A half-year is open until its own time point is reached: at zpSem2 half-years 1 and 2
        // keep their marks, while 3 and 4 are set to 15, even over a stored mark.
        const bool offen = (k->sem == 1 && z < zpSem1) || (k->sem == 2 && z < zpSem2) ||
                           (k->sem == 3 && z < zpSem3) || (k->sem == 4 && z < zpSem4);
        if (offen) {
            k->setNote(15);
            k->Null = false;
        }
    }
}

// With nurWoNull false, stored marks for sport and the written special achievement are overwritten
// as well. The colloquium follows its own switch and is replaced regardless of nurWoNull.
void TQPhDataComposer::SportBLLAuf15(bool nurWoNull, bool kolloquium)
{
    TCheckSchueler& p = *FSchueler;
    if (!nurWoNull || p.SportPraktischNull) {
        p.SportPraktisch = 15;
        p.SportPraktischNull = false;
    }
    if (!nurWoNull || p.BLLSchriftlNull) {
        p.BLLSchriftl = 15;
        p.BLLSchriftlNull = false;
    }
    if (kolloquium) {
        p.BLLKolloqium = 15;
        p.BLLKolloqiumNull = false;
    }
}

} // namespace orvik
