/*
 * Holds the steps the promotion checks share: picking the relevant marks from nutzbar into
 * versRel, sorting them, listing zero marks and deficits, and looking for compensation. The
 * verdict is the return value, with its reason in grund and the marks used in AusgleichFaecher.
 * Deciding appends to the zero and deficit lists, so LoescheErgebnis has to run before a new
 * decision. The lists hold plain pointers, so the marks must outlive them.
 */
#include "rules/versueberpschueler.h"

#include "domain/exception.h"

#include <algorithm>
#include <stdexcept>

namespace orvik {

TFreeList<TCheckKurs>& TVersUeberpSchueler::GetAlleKurse()
{
    throw Exception(QString::fromUtf8("Kurse werden nicht unterstützt."));
}

TFremdsprache* TVersUeberpSchueler::Fremdsprache(int i) const
{
    if (i < 0 || i > 3)
        throw std::out_of_range("Fremdsprache: index out of range");
    return FFremdsprache[static_cast<std::size_t>(i)];
}

void TVersUeberpSchueler::SetFremdsprache(int i, TFremdsprache* value)
{
    if (i < 0 || i > 3)
        throw std::out_of_range("Fremdsprache: index out of range");
    FFremdsprache[static_cast<std::size_t>(i)] = value;
}

// The base answer ignores whether the pupil was promoted; a derived class overrides it where a
// Latin certificate is possible.
LatinumArten TVersUeberpSchueler::CheckLatinum(bool) const
{
    return lakein;
}

bool TVersUeberpSchueler::enthaelt(const std::vector<TVersFach*>& liste, const TVersFach* fach)
{
    return std::find(liste.begin(), liste.end(), fach) != liste.end();
}

// Inserted text is not scanned again, so a percent sign in a subject code stays as it is.
// Placeholders left after the last argument are copied unchanged, and surplus arguments are
// dropped.
QString TVersUeberpSchueler::Formatiere(const char* format, std::initializer_list<QString> args)
{
    const QString f = QString::fromUtf8(format);
    QString s;
    auto arg = args.begin();
    for (int i = 0; i < f.size(); ++i) {
        if (f[i] == QLatin1Char('%') && i + 1 < f.size()
            && (f[i + 1] == QLatin1Char('s') || f[i + 1] == QLatin1Char('d')) && arg != args.end()) {
            s += *arg++;
            ++i;
        } else {
            s += f[i];
        }
    }
    return s;
}

void TVersUeberpSchueler::LoescheErgebnis()
{
    grund.clear();
    versRel.clear();
    unterFaecher.clear();
    NullFaecher.clear();
    AusgleichFaecher.clear();
}

void TVersUeberpSchueler::NimmPflichtfach(FachKategorien kat, const char* text)
{
    for (TVersFach* f : nutzbar) {
        if (f->kat == kat) {
            versRel.push_back(f);
            return;
        }
    }
    throw Exception(QString::fromUtf8(text));
}

std::array<TVersFach*, 4> TVersUeberpSchueler::FindeSprachnoten() const
{
    std::array<TVersFach*, 4> l{};
    const QString* sp[4] = {&sp5, &sp7, &sp9, &sp11};
    for (TVersFach* f : nutzbar) {
        for (int i = 0; i < 4; ++i) {
            // An empty language code never matches. If two languages share a code, the break gives
            // the mark to the earlier one and the later slot stays null.
            if (!sp[i]->isEmpty() && *sp[i] == f->kuerzel) {
                l[static_cast<std::size_t>(i)] = f;
                break;
            }
        }
    }
    return l;
}

// Relies on versRel being sorted and unterFaecher being filled: the first hit is then the best
// mark, and a deficit is never offered as compensation. A given nach must be in versRel. Returns
// null if no mark fits.
TVersFach* TVersUeberpSchueler::Ausgleichskandidat(const TVersFach* defizit,
                                                   std::initializer_list<const TVersFach*> ausser,
                                                   const TVersFach* nach) const
{
    auto it = versRel.begin();
    if (nach)
        it = std::find(versRel.begin(), versRel.end(), nach) + 1;
    for (; it < versRel.end(); ++it) {
        TVersFach* c = *it;
        if (std::find(ausser.begin(), ausser.end(), c) != ausser.end() || enthaelt(unterFaecher, c))
            continue;
        if (c->IsAusgleichsFachFuer(defizit))
            return c;
    }
    return nullptr;
}

bool TVersUeberpSchueler::EntscheideNachPunkten(const char* paarGrund)
{
    TSkala skala;
    skala.besser = [](const TVersFach* a, const TVersFach* b) { return a->punkte > b->punkte; };
    skala.istNull = [](int p) { return p == 0; };
    skala.istUnter = [](int p) { return p < 5; };
    skala.gleichtNullAllein = [](int p) { return p >= 10; };
    skala.gleichtNullZuZweit = [](int p) { return p >= 8; };
    // The two marks must average 5 points: a 4 needs at least a 6, a 1 at least a 9.
    skala.gleichtAus = [](int c, int d) { return c + d >= 10; };
    skala.zweiNull = "Es wurde mehr als ein versetzungsrelevantes Fach mit 0 Punkte bewertet.";
    skala.nullUndUnter = "Neben einer Bewertung mit 0 Punkte wurde ein weiteres versetzungsrelevantes "
                         "Fach mit weniger als 5 Punkte bewertet.";
    skala.nullAllein = "Die Bewertung von 0 Punkten im Fach %s könnte mit %d Punkten im Fach %s "
                       "ausgeglichen werden. Kann eine erfolgreiche Mitarbeit in der QPhase erwartet werden?";
    skala.nullZuZweit = "Die Bewertung von 0 Punkten im Fach %s könnte mit %d Punkten im Fach %s und %d "
                        "Punkten im Fach %s ausgeglichen werden. Kann eine erfolgreiche Mitarbeit in der "
                        "QPhase erwartet werden?";
    skala.nullNicht = "Die Bewertung von 0 Punkten im Fach %s kann nicht ausgeglichen werden.";
    skala.dreiUnter = "Mehr als zwei Fächer wurde mit weniger als 5 Punkte bewertet.";
    skala.paar = paarGrund;
    skala.einUnter = "Es wurde nur ein Fach mit weniger als 5 Punkten bewertet.";
    skala.keinUnter = "Alle versetzungsrelevanten Fächer sind mit mindestens 5 Punkten bewertet.";
    return EntscheideNachSkala(skala);
}

bool TVersUeberpSchueler::EntscheideNachSkala(const TSkala& skala)
{
    // The stable sort keeps equal marks in the order they were collected, so the choice among them
    // is repeatable.
    std::stable_sort(versRel.begin(), versRel.end(), skala.besser);
    for (TVersFach* f : versRel) {
        if (skala.istNull(f->punkte))
            NullFaecher.push_back(f);
        if (skala.istUnter(f->punkte))
            unterFaecher.push_back(f);
    }
    const auto zahl = [](int n) { return QString::number(n); };

    if (NullFaecher.size() >= 2) {
        grund = QString::fromUtf8(skala.zweiNull);
        return false;
    }
    if (NullFaecher.size() == 1) {
        // The zero mark is itself in unterFaecher, so a size of 2 already means one further
        // deficit.
        if (unterFaecher.size() >= 2) {
            grund = QString::fromUtf8(skala.nullUndUnter);
            return false;
        }
        TVersFach* z = NullFaecher.front();
        TVersFach* c1 = Ausgleichskandidat(z, {z});
        // c1 is the best mark allowed, so if it misses the threshold no later one can reach it.
        if (c1 && skala.gleichtNullAllein(c1->punkte)) {
            AusgleichFaecher = {c1};
            grund = Formatiere(skala.nullAllein, {z->kuerzel, zahl(c1->punkte), c1->kuerzel});
            return true;
        }
        // The search goes on behind c1 for the next best mark. On the points scale 9 and 8
        // compensate together, 9 and 7 do not.
        TVersFach* c2 = c1 ? Ausgleichskandidat(z, {z, c1}, c1) : nullptr;
        if (c1 && c2 && skala.gleichtNullZuZweit(c1->punkte) && skala.gleichtNullZuZweit(c2->punkte)) {
            AusgleichFaecher = {c1, c2};
            grund = Formatiere(skala.nullZuZweit, {z->kuerzel, zahl(c1->punkte), c1->kuerzel, zahl(c2->punkte), c2->kuerzel});
            return true;
        }
        grund = Formatiere(skala.nullNicht, {z->kuerzel});
        return false;
    }
    if (unterFaecher.size() >= 3) {
        grund = QString::fromUtf8(skala.dreiUnter);
        return false;
    }
    if (unterFaecher.size() == 2) {
        TVersFach* a = unterFaecher[0];
        TVersFach* b = unterFaecher[1];
        // The first of the pair takes the best mark, so both orders are tried. With deficits 4 and
        // 3 and marks 7 and 6 open to both, 4 + 7 leaves 3 + 6 = 9, which fails; the other order
        // gives 3 + 7 = 10 and 4 + 6 = 10, which passes.
        for (auto [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
            TVersFach* cx = Ausgleichskandidat(x, {x, y});
            TVersFach* cy = cx ? Ausgleichskandidat(y, {x, y, cx}) : nullptr;
            if (cx && cy && skala.gleichtAus(cx->punkte, x->punkte) && skala.gleichtAus(cy->punkte, y->punkte)) {
                AusgleichFaecher = {cx, cy};
                grund = Formatiere(skala.paar, {x->kuerzel, y->kuerzel, cx->kuerzel, cy->kuerzel});
                return true;
            }
        }
        grund = Formatiere("Die Leistungen in den Fächern %s und %s können nicht ausgeglichen werden.",
                           {a->kuerzel, b->kuerzel});
        return false;
    }
    // A single deficit above the failing mark passes without compensation, so AusgleichFaecher
    // stays as it was.
    if (unterFaecher.size() == 1) {
        grund = QString::fromUtf8(skala.einUnter);
        return true;
    }
    grund = QString::fromUtf8(skala.keinUnter);
    return true;
}

} // namespace orvik
