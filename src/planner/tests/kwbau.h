/*
 * Assembles a planner by hand for the tests: a helper creates one object, fills its fields, enters
 * it in the planner or its pupil and returns the raw pointer for further wiring. A choice needs
 * its pupil first; bars, teachers and pupils can come in any order. Putting a course on a bar or a
 * pupil in a course is left to the test. Bars and courses take part in an optimisation once
 * optLeiste() and optKurs() have listed them, while a choice joins by default.
 */
#pragma once

// Small builder for planner test models.

#include "planner/kw.h"
#include "planner/kwkurs.h"
#include "planner/kwkurswahl.h"
#include "planner/kwlehrer.h"
#include "planner/kwleiste.h"
#include "planner/kwschueler.h"

namespace orvik::test {

struct KWBau {
    TKW kw;
    int naechsteId = 1;

    TKWLeiste* leiste(const QString& kz, TJahrgangsstufe j, int nr, int stunden = 3,
                      const QString& haupt = QString())
    {
        // The hours decide the kind of bar: the default 3 gives ogGK, 5 gives ogLK.
        auto* l = new TKWLeiste(&kw, kz, j, nr, stunden, stunden < 4 ? ogGK : ogLK, haupt);
        kw.leistenliste.Add(l);
        return l;
    }

    TKWLehrer* lehrer(const QString& kz)
    {
        auto* t = new TKWLehrer(&kw, kz);
        kw.lehrerliste.Add(t);
        return t;
    }

    static TKWValenzVerwendungen regulaer()
    {
        TKWValenzVerwendungen v;
        v.v.fill(vwRegulaer);
        return v;
    }

    TKWKurs* kurs(const QString& kz, const QString& fach, int anfang = 1, int ende = 2,
                  TKWLehrer* t = nullptr, int maxSchueler = 25, KursTypenSet tf = {ktGK, ktLK, ktP3, ktP4},
                  bool elfer = false)
    {
        auto* k = new TKWKurs(&kw);
        k->kuerzel = kz;
        k->fach = fach;
        k->anfang = anfang;
        k->ende = ende;
        k->elfer = elfer;
        k->Lehrer = t;
        // Matches the default of 3 hours in leiste(); tests raise stunden12 to get a course that
        // fits no bar.
        k->stunden12 = 3;
        k->stunden13 = 3;
        k->maxSchueler12 = maxSchueler;
        k->maxschueler13 = maxSchueler;
        k->gew.v.fill(1);
        k->SetTypFilter(tf);
        k->SortKey = fach;
        k->valenzen.Add(new TKWValenz(fach, anfang, ende, regulaer()));
        kw.kursliste.Add(k);
        return k;
    }

    TKWSchueler* schueler(const QString& nr, const QString& nachname, const QString& vorname = QStringLiteral("Vorname"))
    {
        auto* s = new TKWSchueler(&kw);
        s->schuelernr = nr;
        s->nachname = nachname;
        s->vorname = vorname;
        kw.schuelerliste.Add(s);
        return s;
    }

    TKWKursWahl* wahl(TKWSchueler* s, const QString& fach, int von = 1, int bis = 2, KursTypen typ = ktGK,
                      bool opt = true, bool sport = false)
    {
        auto* w = new TKWKursWahl(s);
        // The flag has to be set before AddKurswahl(), because the pupil's sport half-years are
        // summed when the choice is added.
        w->sport = sport;
        w->id = naechsteId++;
        w->fach = fach;
        w->von = von;
        w->bis = bis;
        w->typ = typ;
        w->SortKey = fach;
        s->AddKurswahl(w);
        // This also brings the pupil into kw.optschueler, which no helper here fills directly.
        if (opt)
            s->AddOptWahl(w);
        return w;
    }

    void optLeiste(TKWLeiste* l) { kw.optleisten.Add(l); }
    void optKurs(TKWKurs* k) { kw.optkurse.Add(k); }
};

} // namespace orvik::test
