/*
 * Supplies the shared steps for filling a rule-engine pupil from the tables of the check data
 * module. The subject cursor m_fach links the methods: FachPositionieren moves it, and the queries
 * for category, subject area and exam subject read the row it stands on, so a caller positions
 * first. Languages and earlier subjects are looked up by pupil number, so FSchueler->SchuelerNr
 * has to be set before they are loaded. Unusable table data ends in EFalscheDaten, a failed
 * condition of the regulation in an exception that carries its conditions.
 */
#include "check/datacomposer.h"

#include "check/checkdaten.h"
#include "check/checkdm.h"
#include "check/checkwerte.h"
#include "check/eabiturbed2002.h"
#include "check/kategoriesets.h"
#include "rules/checkschueler.h"
#include "rules/echeck.h"

namespace orvik {

using namespace checkwert;

TDataComposer::TDataComposer(TCheckDM* ACheckDM, TCheckSchueler* ASchueler) : FCheckDM(ACheckDM), FSchueler(ASchueler)
{
}

void TDataComposer::AbiturBedWerfen(bool nichtErfuellbar, bool bll, AbiBedingungenSet erfbed)
{
    // The wrapper keeps the set and both flags beside the message text, so a catcher can read them
    // through IAbiturBedInfo instead of parsing the text.
    throw TAbiturBedMit<EAbiturBed2002>(nichtErfuellbar, bll, erfbed);
}

TCheckDaten& TDataComposer::daten() const { return FCheckDM->Daten(); }

TCheckZeile& TDataComposer::schueler() const { return daten().schueler.zeile(FCheckDM->SchuelerZeile()); }

TDataComposerVorlage* TDataComposer::vorlage() const
{
    TDataComposerVorlage& v = FCheckDM->Vorlage();
    // leeren() leaves the number empty, so an empty number means the store belongs to nobody.
    // Without the first test a pupil whose own number is still empty would match it.
    return !v.schuelerNr().isEmpty() && v.schuelerNr() == FSchueler->SchuelerNr ? &v : nullptr;
}

int TDataComposer::zp() const { return FCheckDM->AktZP(); }

void TDataComposer::FachPositionieren(const QString& fach)
{
    const int i = daten().faecher.finde(fach);
    // On a miss the queries that follow answer for the subject positioned before, not for the one
    // asked for here.
    if (i >= 0)
        m_fach = i;
}

const TCheckZeile* TDataComposer::fachZeile() const
{
    return m_fach >= 0 ? &daten().faecher.zeile(m_fach) : nullptr;
}

FachKategorien TDataComposer::FachKategorie() const
{
    const TCheckZeile* f = fachZeile();
    // Without a row this gives the category with value 0 and no error. A caller that must tell the
    // two apart also tests fachZeile(), as the sport handling of the introductory phase does.
    return static_cast<FachKategorien>(f ? ganz(*f, QStringLiteral("Kategorie")) : 0);
}

QString TDataComposer::FachAufgabenfeld() const
{
    const TCheckZeile* f = fachZeile();
    return f ? text(*f, QStringLiteral("Aufgabenfeld")) : QString();
}

bool TDataComposer::IstPruefungsfachKategorie(FachKategorien k)
{
    const SchulArten sa = FSchueler->SchulArt;
    // The fixed sets for the regulation year and school type decide first. Only a category in
    // neither of them depends on the flag of the current subject row, so the cursor must then
    // stand on the subject that k belongs to.
    if (TKategorieSets::PFImmer(RegelJahr(), sa).contains(k))
        return true;
    if (TKategorieSets::PFNie(RegelJahr(), sa).contains(k))
        return false;
    const TCheckZeile* f = fachZeile();
    return f && wahr(*f, QStringLiteral("Pruefungsfach"));
}

TCheckKurs* TDataComposer::NeuerKurs(int id, const QString& kuerzel, const QString& fach)
{
    auto* k = new TCheckKurs(FSchueler, id, kuerzel, fach);
    k->wahlfach = fach;
    // Has to be read before Add: with two courses already in the list the new one gets 2.
    k->ordnung = FSchueler->AlleKurse().Count();
    FSchueler->AlleKurse().Add(k);
    return k;
}

void TDataComposer::SprachenLaden()
{
    const QString nr = FSchueler->SchuelerNr;
    // Ordered by starting year, since erster below is an index into this array and the search runs
    // upwards from it.
    TFremdsprache* plaetze[4] = {FSchueler->FSprache5, FSchueler->FSprache7, FSchueler->FSprache9,
                               FSchueler->FSprache11};
    for (int i : daten().sprachen.zeilenVon(nr)) {
        const TCheckZeile& z = daten().sprachen.zeile(i);
        const QString fach = text(z, QStringLiteral("Fach"));
        const std::optional<int> von = opt(z, QStringLiteral("Von"));
        // A missing start counts as 0 here, just to let the slot search run; it is reported
        // further down, after the subject itself has been checked.
        const int v = von.value_or(0);
        int erster = 0;
        // A start between two slots takes the later one: 6 gives index 1, which is FSprache7. A
        // start after 11 skips the row without an error.
        if (v <= 5)
            erster = 0;
        else if (v <= 7)
            erster = 1;
        else if (v <= 9)
            erster = 2;
        else if (v <= 11)
            erster = 3;
        else
            continue;
        TFremdsprache* slot = nullptr;
        // Goes to later slots only. A second language from 5 moves on to FSprache7, but one from 9
        // never falls back to an empty FSprache5.
        for (int s = erster; s < 4 && !slot; ++s)
            if (plaetze[s]->fach().isEmpty())
                slot = plaetze[s];
        if (!slot)
            throw EFalscheDaten(
                QStringLiteral("Fremdsprache %1 kann nicht zugeordnet werden, da alle Sprachen bereits belegt sind.")
                    .arg(fach));
        // Must come before FachKategorie() and IstPruefungsfachKategorie(), which read the row
        // positioned here.
        FachPositionieren(fach);
        // This also marks the slot as taken, because the search for the next row tests fach() for
        // being empty.
        slot->setFach(fach);
        slot->kategorie = FachKategorie();
        if (!KatFremdsprachen.contains(slot->kategorie))
            throw EFalscheDaten(
                QStringLiteral("Fach %1 ist bei den Sprach-Informationen aufgeführt. %1 ist keine Fremdsprache").arg(fach));
        slot->pfwaehlbar = IstPruefungsfachKategorie(slot->kategorie);
        if (!von)
            throw EFalscheDaten(QStringLiteral("Fremdsprache %1 hat kein gültiges Anfangsdatum.").arg(fach));
        slot->von = *von;
        if (istNull(z, QStringLiteral("Bis")))
            throw EFalscheDaten(QStringLiteral("Fremdsprache %1 hat kein gültiges Enddatum.").arg(fach));
        slot->bis = ganz(z, QStringLiteral("Bis"));
        slot->sprachtyp = static_cast<SprachTypen>(ganz(z, QStringLiteral("Typ")));
        slot->noteVorkurs1 = opt(z, QStringLiteral("NoteVorkurs1"));
        slot->noteVorkurs2 = opt(z, QStringLiteral("NoteVorkurs2"));
        slot->note10 = opt(z, QStringLiteral("Note10"));
        slot->note111 = opt(z, QStringLiteral("Note111"));
        slot->note112 = opt(z, QStringLiteral("Note112"));
    }
}

// The columns read are never written by the check: the list of a former
// run of the pupil is the same.
void TDataComposer::BelegungenLaden()
{
    TDataComposerVorlage* vl = vorlage();
    const int bel = FSchueler->belBerueck;
    // The source of the subjects depends on belBerueck, so a kept list counts only for the same
    // value.
    if (vl && vl->belegungen && vl->belegungen->belBerueck == bel) {
        for (const TDataComposerVorlage::Belegung& b : vl->belegungen->faecher)
            FSchueler->AddBelFach(b.fach, b.von, b.bis);
        return;
    }
    TDataComposerVorlage::Belegungen neu{bel, {}};
    // Each subject goes to the pupil and to the kept list in one step, so a later run repeats the
    // same calls in the same order.
    const auto add = [&](const QString& fach, int von, int bis) {
        FSchueler->AddBelFach(fach, von, bis);
        neu.faecher.push_back({fach, von, bis});
    };
    const QString nr = FSchueler->SchuelerNr;
    switch (bel) {
    case belSeparat:
        // No half-years are read from this table; each subject is entered as taken from 1 to 2.
        for (int i : daten().belfaecher.zeilenVon(nr))
            add(text(daten().belfaecher.zeile(i), QStringLiteral("Fach")), 1, 2);
        break;
    case belAusElf:
        for (int i : daten().sld.zeilenVon(nr)) {
            const TCheckZeile& z = daten().sld.zeile(i);
            if (wahr(z, QStringLiteral("Elfer")))
                add(text(z, QStringLiteral("Fach")), ganz(z, QStringLiteral("Von")), ganz(z, QStringLiteral("Bis")));
        }
        for (TCheckTabelle* t : {&daten().leistg11, &daten().leistvorkurse})
            for (int i : t->zeilenVon(nr)) {
                const TCheckZeile& z = t->zeile(i);
                add(text(z, QStringLiteral("Fach")), ganz(z, QStringLiteral("Von")), ganz(z, QStringLiteral("Bis")));
            }
        break;
    default:
        break;
    }
    // Stored only after all rows are read, so an exception on the way never leaves a partial list.
    // An empty list is kept too and spares the next run the search.
    if (vl)
        vl->belegungen = std::move(neu);
}

void TDataComposer::NoteImBereich(const std::optional<int>& note, int min, int max, const QString& fach,
                                  const QString& wo)
{
    // A missing mark passes; whether one is required is for the caller to decide. Both limits are
    // themselves allowed.
    if (note && (*note < min || *note > max))
        throw EFalscheDaten(QStringLiteral("Die Note %1 im Fach %2 (%3) liegt nicht im Bereich von %4 bis %5")
                                .arg(*note)
                                .arg(fach, wo)
                                .arg(min)
                                .arg(max));
}

void TDataComposer::NoteImBereich(const std::optional<int>& note, int min, int max, const QString& fach, int sem)
{
    // The range is tested here as well so that the half-year text is built only for a mark that
    // fails.
    if (note && (*note < min || *note > max))
        NoteImBereich(note, min, max, fach, Halbjahr(sem));
}

QString TDataComposer::Halbjahr(int sem) { return QStringLiteral("Halbjahr %1").arg(sem); }

} // namespace orvik
