// The writers the check steps call on the loaded pupil.
#include "check/checkdm.h"

#include "check/checkwerte.h"
#include "rules/checkschueler.h"
#include "rules/schuelervogo2002.h"

#include <utility>
#include <vector>

namespace orvik {

using namespace checkwert;

namespace {
// Indexed by semester: cEingebracht[s] is the column of semester s.
const TNummerSpalten cEingebracht("Eingebracht");
const TNummerSpalten cPVFach("PVFach");
} // namespace

namespace {
// True for subclasses of the 2002 type too, and false for a null pointer.
bool ist2002(const TCheckSchueler* s) { return dynamic_cast<const TSchuelerVOGO2002*>(s) != nullptr; }

// the pupil's exam rows up to the oral exam kind, each with its kind
std::vector<std::pair<int, int>> pruefungsZeilen(const TCheckTabelle& pkurse, const TCheckSchueler* s)
{
    // The last kind wanted depends on the regulation: PP4 under the 2002 one, pkP5 under the
    // others.
    const int letzte = ist2002(s) ? PP4 : pkP5;
    std::vector<std::pair<int, int>> zeilen;
    for (int i : pkurse.zeilenVon(s->SchuelerNr)) {
        const int kennung = ganz(pkurse.zeile(i), QStringLiteral("Kennung"));
        // Stopping here relies on the pupil's rows coming in ascending Kennung; in any other
        // order, wanted rows after a larger value would be lost.
        if (kennung > letzte)
            break;
        // Negative kinds are skipped without ending the scan: -1, 0, 1, letzte + 1 yields the rows
        // of 0 and 1.
        if (kennung >= 0)
            zeilen.emplace_back(i, kennung);
    }
    return zeilen;
}
} // namespace

// Stores the block results under the number of counted courses, so trying 2 numbers for a pupil
// gives 2 sets of results that can be compared later.
void TCheckDM::PunkteErgebnisseSchreiben()
{
    const TSchuelerOptErg& erg = aktschueler->erg;
    const int ke = aktschueler->KurseEinzubringen();
    const int p = PunkteZeile(ke, true);
    TCheckTabelle& pt = m_daten.schuelerPunkte;
    // Both key columns are written every time, which leaves a newly made row complete as well.
    pt.setze(p, QStringLiteral("SchuelerNr"), aktschueler->SchuelerNr);
    pt.setzeGanz(p, QStringLiteral("KurseEingebracht"), ke);
    pt.setzeGanz(p, QStringLiteral("Block1"), erg.block1);
    pt.setzeGanz(p, QStringLiteral("Block2"), erg.block2);
    pt.setzeGanz(p, QStringLiteral("PSBlock1"), erg.psblock1);
}

// Stores the points row first, then copies the same block results into the pupil's own row and
// adds the exam rows. m_schuelerZeile must be the row of aktschueler, otherwise the results land
// on another pupil.
void TCheckDM::VorAbiErgebnisseSchreiben()
{
    PunkteErgebnisseSchreiben();
    const TSchuelerOptErg& erg = aktschueler->erg;
    TCheckTabelle& st = m_daten.schueler;
    const int z = m_schuelerZeile;
    st.setzeGanz(z, QStringLiteral("PSBlock1"), erg.psblock1);
    st.setzeGanz(z, QStringLiteral("Block1"), erg.block1);
    st.setzeGanz(z, QStringLiteral("Block2"), erg.block2);
    st.setze(z, QStringLiteral("Latinum"), int(erg.latinum));
    st.setze(z, QStringLiteral("Hebraicum"), erg.hebraicum);
    st.setze(z, QStringLiteral("Graecum"), erg.graecum);
    const int mdlFach = ist2002(aktschueler) ? PP4 : pkP5;
    for (const auto& [i, kennung] : pruefungsZeilen(m_daten.pkurse, aktschueler)) {
        // The result is used at once, so the pupil needs an entry for every kind found in the exam
        // rows.
        const TPFLeistungen* r = aktschueler->GetPfL(PKennungen(kennung));
        // Without a course in the fourth semester a null is written, which removes points left
        // from an earlier check.
        m_daten.pkurse.setze(i, QStringLiteral("Sem4Punkte"),
                             r->erg.semester4kurs ? QVariant(r->erg.semester4kurs->note()) : QVariant());
        m_daten.pkurse.setze(i, QStringLiteral("SemDurchschnitt"), r->erg.semdurchschnitt);
        // Before admission is passed, and for the other exam kinds, the stored Mehrfach stays as
        // it is.
        if (FAktZP > zpZulassung && kennung == mdlFach)
            m_daten.pkurse.setze(i, QStringLiteral("Mehrfach"), r->erg.mehrfach);
    }
}

// Final stage of the writers: it includes the pre-exam results and adds Block III, the total, the
// average and the conditions, in both the pupil's row and the points row.
void TCheckDM::AbiErgebnSchreiben()
{
    TSchuelerOptErg& erg = aktschueler->erg;
    erg.SchuelerNr = aktschueler->SchuelerNr;
    erg.KurseEingebracht = aktschueler->KurseEinzubringen();
    VorAbiErgebnisseSchreiben();
    TCheckTabelle& st = m_daten.schueler;
    TCheckTabelle& pt = m_daten.schuelerPunkte;
    const int z = m_schuelerZeile;
    // Uses the same number of counted courses as the call above, so this is the row that call has
    // just filled.
    const int p = PunkteZeile(erg.KurseEingebracht, true);
    st.setze(z, QStringLiteral("Block3"), erg.block3);
    st.setze(z, QStringLiteral("GesamtPunkte"), erg.gesamtpunkte);
    pt.setze(p, QStringLiteral("Block3"), erg.block3);
    pt.setze(p, QStringLiteral("GesamtPunkte"), erg.gesamtpunkte);
    if (aktschueler->AbiBedErfuellt()) {
        st.setze(z, QStringLiteral("Durchschnitt"), erg.durchschnitt);
        pt.setze(p, QStringLiteral("Durchschnitt"), erg.durchschnitt);
    } else {
        // A pupil who no longer meets the conditions must not keep the average of an earlier,
        // successful check.
        st.setze(z, QStringLiteral("Durchschnitt"), QVariant());
    }
    const int bed = AbiBedingungenToInt(erg.ErfuellteBedingungen);
    st.setze(z, QStringLiteral("ErfuellteBedingungen"), bed);
    pt.setze(p, QStringLiteral("ErfuellteBedingungen"), bed);
    st.setze(z, QStringLiteral("AbiZeugnisBemerkungen"), erg.AbiZeugnisBemerkungen);
    st.setze(z, QStringLiteral("DatenKomplett"), aktschueler->DatenKomplett);
    // Unlike the pre-exam writer, this sets Mehrfach for every exam kind returned and at any time
    // point.
    for (const auto& [i, kennung] : pruefungsZeilen(m_daten.pkurse, aktschueler))
        m_daten.pkurse.setze(i, QStringLiteral("Mehrfach"), aktschueler->GetPfL(PKennungen(kennung))->erg.mehrfach);
    st.setze(z, QStringLiteral("BLLMehrfach"), aktschueler->BLLMehrfach);
    // Records which points row the figures in the pupil's row belong to.
    st.setze(z, QStringLiteral("kurse_eingebracht"), erg.KurseEingebracht);
}

void TCheckDM::BlockVerteilungUndValenzenSchreiben(bool ValenzenSchreiben)
{
    // With neither part to write, the course rows need no visit.
    if (!ValenzenSchreiben && !aktschueler->automatikBloecke)
        return;
    for (int i : m_daten.sld.zeilenVon(aktschueler->SchuelerNr)) {
        const TCheckZeile& z = m_daten.sld.zeile(i);
        const int id = ganz(z, QStringLiteral("ID"));
        // Both ends count: Von 2 and Bis 4 visit semesters 2, 3 and 4, while a Bis below Von
        // visits none.
        for (int s = ganz(z, QStringLiteral("Von")); s <= ganz(z, QStringLiteral("Bis")); ++s) {
            const TCheckKurs* k = aktschueler->FindKurs(id, s);
            // A semester without a loaded course keeps its stored columns.
            if (!k)
                continue;
            // The block distribution is overwritten only when it was chosen automatically;
            // otherwise the stored one stands, even if the valences are written.
            if (aktschueler->automatikBloecke)
                m_daten.sld.setzeGanz(i, cEingebracht[s], AbiBloeckeToInt(k->eingebracht()));
            // A subject is stored only where the course counts for one other than its own. If both
            // are equal, or k->v is null, the column is set to null, which clears an earlier
            // assignment.
            if (ValenzenSchreiben)
                m_daten.sld.setze(i, cPVFach[s],
                                  k->v && k->v->fach != k->wahlfach ? QVariant(k->v->fach) : QVariant());
        }
    }
}

// Carries the languages of the loaded pupil back into the table, matching rows by subject. It only
// updates: a language without a matching row is passed over and no row is added.
void TCheckDM::KorrigiereFremdsprachenTable()
{
    for (const TFremdsprache* f : aktschueler->Sprachen()) {
        if (!f || f->fach().isEmpty())
            continue;
        for (int i : m_daten.sprachen.zeilenVon(aktschueler->SchuelerNr)) {
            if (text(m_daten.sprachen.zeile(i), QStringLiteral("Fach")) != f->fach())
                continue;
            m_daten.sprachen.setze(i, QStringLiteral("Bis"), f->bis);
            m_daten.sprachen.setze(i, QStringLiteral("NoteVorkurs1"), alsWert(f->noteVorkurs1));
            m_daten.sprachen.setze(i, QStringLiteral("NoteVorkurs2"), alsWert(f->noteVorkurs2));
            // The two grades of year 11 are written only once the time point lies beyond the stage
            // named; until then the stored values remain. The comparisons depend on the order of
            // the ZeitPunkte values.
            if (FAktZP > zp11Kurse)
                m_daten.sprachen.setze(i, QStringLiteral("Note111"), alsWert(f->note111));
            if (FAktZP > zpKursverteilungFertig)
                m_daten.sprachen.setze(i, QStringLiteral("Note112"), alsWert(f->note112));
            // Only the first row of a subject is updated; a second row with the same subject stays
            // unchanged.
            break;
        }
    }
}

// Changes only the loaded languages, not the table. The value is stored when
// KorrigiereFremdsprachenTable runs afterwards, and then only past zpKursverteilungFertig.
void TCheckDM::SprachenIn112AufWert(int AValue)
{
    for (TFremdsprache* f : aktschueler->Sprachen())
        if (f)
            f->note112 = AValue;
}

} // namespace orvik
