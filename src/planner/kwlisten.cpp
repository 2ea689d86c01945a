/*
 * Supplies the planner's lists with their sort orders and lookups. Each Compare defines the order
 * of one list type, while the lookups scan from the front and so do not depend on that order.
 * Among duplicates the first in the list wins, and a failed lookup gives nullptr. The bar searches
 * for related bars return sets of numbers instead of pointers.
 */
#include "planner/kwlisten.h"

#include "planner/kwkurs.h"
#include "planner/kwkurswahl.h"
#include "planner/kwlehrer.h"
#include "planner/kwleiste.h"
#include "planner/kwschueler.h"

namespace orvik {

// The element classes are fully included above, so these destructors are compiled where the types
// are complete.
TKWKursliste::TKWKursliste(bool owns) : TKWSortedList<TKWKurs>(owns) {}
TKWKursliste::~TKWKursliste() = default;
TKWSchuelerListe::TKWSchuelerListe(bool owns) : TKWSortedList<TKWSchueler>(owns) {}
TKWSchuelerListe::~TKWSchuelerListe() = default;
TKWLeistenListe::TKWLeistenListe(bool owns) : TKWSortedList<TKWLeiste>(owns) {}
TKWLeistenListe::~TKWLeistenListe() = default;
TKWLehrerListe::TKWLehrerListe(bool owns) : TKWSortedList<TKWLehrer>(owns) {}
TKWLehrerListe::~TKWLehrerListe() = default;
TKWKurswahlenListe::TKWKurswahlenListe(bool owns) : TKWSortedList<TKWKursWahl>(owns) {}
TKWKurswahlenListe::~TKWKurswahlenListe() = default;
TKWValenzenListe::TKWValenzenListe() = default;
TKWValenzenListe::~TKWValenzenListe() = default;

// Key and kuerzel are joined before comparing, without a separator: key "A" with kuerzel "B1" ties
// with key "AB" and kuerzel "1".
int TKWKursliste::Compare(const TKWKurs* a, const TKWKurs* b) const
{
    return QString::localeAwareCompare(a->SortKey + a->kuerzel, b->SortKey + b->kuerzel);
}

// An empty kuerzel means no course, even if the list holds a course with an empty one.
TKWKurs* TKWKursliste::FindKurs(const QString& kuerzel) const
{
    if (kuerzel.isEmpty())
        return nullptr;
    for (TKWKurs* k : *this)
        if (k->kuerzel == kuerzel)
            return k;
    return nullptr;
}

// Lower-casing both sides makes the order ignore case; pupils with the same full name tie.
int TKWSchuelerListe::Compare(const TKWSchueler* a, const TKWSchueler* b) const
{
    return QString::localeAwareCompare((a->nachname + a->vorname).toLower(),
                                       (b->nachname + b->vorname).toLower());
}

TKWSchueler* TKWSchuelerListe::FindSchueler(const QString& schuelernr) const
{
    for (TKWSchueler* s : *this)
        if (s->schuelernr == schuelernr)
            return s;
    return nullptr;
}

// Bars of one stage stand together. The subtraction cannot overflow, because SetNummer keeps the
// numbers between 1 and KWMaxLeistenNr.
int TKWLeistenListe::Compare(const TKWLeiste* a, const TKWLeiste* b) const
{
    if (a->jahrg != b->jahrg)
        return a->jahrg < b->jahrg ? -1 : 1;
    return a->Nummer() - b->Nummer();
}

TKWLeiste* TKWLeistenListe::FindLeiste(const QString& kuerzel) const
{
    for (TKWLeiste* l : *this)
        if (l->kuerzel == kuerzel)
            return l;
    return nullptr;
}

// A number identifies a bar only together with its stage.
TKWLeiste* TKWLeistenListe::FindLeisteJahrgNummer(TJahrgangsstufe jahrg, int nummer) const
{
    for (TKWLeiste* l : *this)
        if (l->jahrg == jahrg && l->Nummer() == nummer)
            return l;
    return nullptr;
}

// The group is tested first, so an invalid ojs throws only once a bar of that group is met.
int TKWLeistenListe::CountLeisten(OptGruppen gruppe, int ojs) const
{
    int n = 0;
    for (TKWLeiste* l : *this)
        if (l->optgruppe == gruppe && l->SuitableForOpt(ojs))
            ++n;
    return n;
}

// Bits hold numbers without their stage, so sub-bars with equal numbers in different stages share
// one bit. An empty kuerzel would match every bar that has no main bar.
TKWLeistenNrSet TKWLeistenListe::FindUnterLeisten(const QString& kuerzel) const
{
    TKWLeistenNrSet r;
    for (TKWLeiste* l : *this)
        if (l->Hauptleiste() == kuerzel)
            r.set(static_cast<std::size_t>(l->Nummer()));
    return r;
}

// Leaves out the bar's own number, which TKWKursWahl::LeistenNummern adds. Null gives an empty
// set.
TKWLeistenNrSet TKWLeistenListe::FindVerbLeisten(const TKWLeiste* leiste) const
{
    TKWLeistenNrSet r;
    if (!leiste)
        return r;
    r = FindUnterLeisten(leiste->kuerzel);
    // Runs on after a match, so each bar bearing the main bar's kuerzel is added, not just the
    // first.
    if (!leiste->Hauptleiste().isEmpty())
        for (TKWLeiste* l : *this)
            if (l->kuerzel == leiste->Hauptleiste())
                r.set(static_cast<std::size_t>(l->Nummer()));
    return r;
}

// Compares by character code and case, not by locale as the course, pupil and choice lists do.
int TKWLehrerListe::Compare(const TKWLehrer* a, const TKWLehrer* b) const
{
    return QString::compare(a->kuerzel, b->kuerzel, Qt::CaseSensitive);
}

TKWLehrer* TKWLehrerListe::FindLehrer(const QString& kuerzel) const
{
    for (TKWLehrer* l : *this)
        if (l->kuerzel == kuerzel)
            return l;
    return nullptr;
}

int TKWKurswahlenListe::Compare(const TKWKursWahl* a, const TKWKursWahl* b) const
{
    return QString::localeAwareCompare(a->SortKey, b->SortKey);
}

TKWKursWahl* TKWKurswahlenListe::FindKurswahl(int id) const
{
    for (TKWKursWahl* w : *this)
        if (w->id == id)
            return w;
    return nullptr;
}

// When a pupil has several choices, the current list order decides which one is returned.
TKWKursWahl* TKWKurswahlenListe::FindWahlVonSchueler(const TKWSchueler* schueler) const
{
    for (TKWKursWahl* w : *this)
        if (w->Schueler() == schueler)
            return w;
    return nullptr;
}

// KursPasstIntern takes nullptr to mean that the course does not count for the subject.
TKWValenz* TKWValenzenListe::FindValenz(const QString& fach) const
{
    for (TKWValenz* v : *this)
        if (v->Fach() == fach)
            return v;
    return nullptr;
}

} // namespace orvik
