/*
 * Sets up and tears down the planner and removes single items from it. The scoring and step
 * settings are read at construction and written back at destruction through one shared table. Each
 * removal first detaches the item from objects that refer to it, then takes it off the working set
 * where it can be listed there, and frees it last. The remaining methods empty the working set or
 * change a mark on its courses.
 */
#include "planner/kw.h"

#include "planner/kwdatalink.h"
#include "planner/kwkurs.h"
#include "planner/kwkurswahl.h"
#include "planner/kwlehrer.h"
#include "planner/kwleiste.h"
#include "planner/kwschueler.h"
#include "planner/kwsettings.h"
#include "planner/kwverteiler.h"

namespace orvik {

namespace {

// Ties the key for reading, the key for writing, the planner member and its default together.
// Constructor and destructor both loop over these rows, so a new setting needs a row but no
// further code there.
struct Einstellung {
    const char* lesen;
    const char* schreiben;
    int TKW::*feld;
    int standard;
};

const Einstellung einstellungen[] = {
    {"Wertung-KursGewichte", "Wertung-KursGewichte", &TKW::Wertung_KursGewichte, 1},
    {"Wertung-MinSchueler", "Wertung-MinSchueler", &TKW::Wertung_MinSchueler, 5},
    {"Wertung-zuWenigSchueler", "Wertung-ZuWenigSchueler", &TKW::Wertung_zuWenigSchueler, 10},
    {"Wertung-SchuelerImKurs", "Wertung-SchuelerImKurs", &TKW::Wertung_SchuelerImKurs, -2},
    {"Wertung-FreierSchueler", "Wertung-FreierSchueler", &TKW::Wertung_FreierSchueler, -1000},
    {"SchnellOptimierung-NormSchrittw", "SchnellOptimierung-NormSchrittw", &TKW::SO_NormSchrittw, 5},
    {"SchnellOptimierung-RueckFensterGroesse", "SchnellOptimierung-RueckFensterGroesse",
     &TKW::SO_RueckFensterGroesse, 20},
};

} // namespace

TKW::TKW(TKWSettings* settings) : m_settings(settings)
{
    for (const Einstellung& e : einstellungen) {
        // Without a settings object the defaults stay in force.
        this->*e.feld = e.standard;
        if (m_settings)
            this->*e.feld = m_settings->GetJahrgInfoInteger(QString::fromLatin1(e.lesen), e.standard);
    }
}

TKW::~TKW()
{
    // The settings object is used once more here, so it must outlive the planner.
    if (m_settings)
        for (const Einstellung& e : einstellungen)
            m_settings->SetJahrgInfoInteger(QString::fromLatin1(e.schreiben), this->*e.feld);
    soschueler.clear();
    optleisten.Clear();
    optkurse.Clear();
    optschueler.Clear();
    // Courses first lose their participants' pointers: nothing is unbooked
    // while the planner is torn down.
    lehrerliste.FreeItems();
    kursliste.FreeItems();
    schuelerliste.FreeItems();
    leistenliste.FreeItems();
}

void TKW::AddFehler(const QStringList& zeile)
{
    if (fehlerBericht)
        fehlerBericht->AddFehler(zeile);
}

void TKW::RemoveKurs(TKWKurs* k)
{
    // A course leaves the grids and its choices before it is freed, so no
    // choice or grid cell keeps pointing at it.
    while (!k->teilnehmer.empty())
        k->teilnehmer.back()->SetKurs(nullptr);
    k->SetFree();
    // Goes through the pupils of the whole planner, because a wish, an initial course or a
    // remembered best course can name k without the pupil being booked on it.
    for (TKWSchueler* s : schuelerliste)
        for (TKWKursWahl* w : s->kurswahlen) {
            w->ClearAnfKurs(k);
            for (TKWKurs*& wunsch : w->Wunsch)
                if (wunsch == k)
                    wunsch = nullptr;
            if (w->bestkurs == k)
                w->bestkurs = nullptr;
        }
    // The working set does not own its courses, so it must let go of k before Erase frees it.
    optkurse.Remove(k);
    kursliste.Erase(k);
}

void TKW::RemoveLeiste(TKWLeiste* l)
{
    for (TKWKurs* k : kursliste) {
        // A course can hold this bar in either of its two places, or in both.
        for (int i = 1; i <= 2; ++i)
            if (k->GetLeiste(i) == l)
                k->SetLeiste(i, nullptr);
        k->ClearAnfLeiste(l);
    }
    for (TKWLeiste* b : leistenliste)
        if (b->pass13Leiste == l)
            b->pass13Leiste = nullptr;
    // Repeats until no block on this bar is found, as a teacher may have several.
    for (TKWLehrer* t : lehrerliste)
        while (TKWLehrerSperre* s = t->FindSperre(l))
            t->RemoveSperre(s);
    optleisten.Remove(l);
    leistenliste.Erase(l);
}

void TKW::RemoveLehrer(TKWLehrer* t)
{
    for (TKWKurs* k : kursliste)
        if (k->Lehrer == t) {
            // SetFree takes the course off its bars, so the pair is saved first. The teacher is
            // cleared in between: the course is taken off with the old teacher and returns to the
            // same bars without one.
            const TKWLeisten paar = k->GetLeistenArray();
            k->SetFree();
            k->Lehrer = nullptr;
            k->SetOnLeisten(paar);
        }
    lehrerliste.Erase(t);
}

void TKW::RemoveSchueler(TKWSchueler* s)
{
    // Gives up the booked places while the pupil still exists, so no course keeps a freed pupil's
    // choice among its participants.
    for (TKWKursWahl* w : s->kurswahlen)
        if (w->Kurs())
            w->SetKurs(nullptr);
    optschueler.Remove(s);
    std::erase(soschueler, s);
    schuelerliste.Erase(s);
}

void TKW::ClearOpt()
{
    optleisten.Clear();
    optkurse.Clear();
    // Needs optschueler still filled, so that list is cleared last. The pupils and their choices
    // themselves remain.
    for (TKWSchueler* s : optschueler)
        s->optwahlen.clear();
    optschueler.Clear();
}

void TKW::ArretierKurse()
{
    bool geaendert = false;
    // Courses without a bar are left alone, as they have no position to hold.
    for (TKWKurs* k : optkurse)
        if ((k->GetLeiste(1) || k->GetLeiste(2)) && !k->arretiert) {
            k->arretiert = true;
            geaendert = true;
        }
    // The data link is optional, and it is called only if at least one mark really changed.
    if (geaendert && datenLink) {
        datenLink->SetKursArretiert();
        datenLink->UpdateKW();
    }
}

void TKW::LoeseKurse()
{
    bool geaendert = false;
    // Unlike ArretierKurse, this does not ask for a bar: a marked course is released even when it
    // is on none.
    for (TKWKurs* k : optkurse)
        if (k->arretiert) {
            k->arretiert = false;
            geaendert = true;
        }
    if (geaendert && datenLink) {
        datenLink->SetKursArretiert();
        datenLink->UpdateKW();
    }
}

void TKW::AutomSetPKs(const std::vector<quint8>& zuordnung, int high)
{
    // Covers the whole pupil list, not just the working set.
    for (TKWSchueler* s : schuelerliste)
        s->AutomSetPKs(zuordnung, high);
}

} // namespace orvik
