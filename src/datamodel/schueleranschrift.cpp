// The address block of a letter about a pupil.
#include "datamodel/ort.h"
#include "datamodel/schueler.h"

namespace orvik {

namespace {

// Empty parts are dropped before joining, so a missing title leaves no double space: "Dr.", "",
// "Anna" gives "Dr. Anna".
QString verbinde(std::initializer_list<QString> teile)
{
    QStringList l;
    for (const QString& t : teile)
        if (!t.isEmpty())
            l << t;
    return l.join(QLatin1Char(' ')).trimmed();
}

QString anredeWort(const TPerson& p)
{
    switch (p.Geschlecht()) {
    case gMaennlich:
        return QStringLiteral("Herrn");
    case gWeiblich:
        return QStringLiteral("Frau");
    default:
        return {};
    }
}

QString vollerName(const TPerson& p) { return verbinde({p.AkadTitel(), p.AdelsTitel(), p.Rufname(), p.Namenszusatz(), p.Nachname()}); }
QString titelRufname(const TPerson& p) { return verbinde({p.AkadTitel(), p.AdelsTitel(), p.Rufname()}); }
QString zusatzNachname(const TPerson& p) { return verbinde({p.Namenszusatz(), p.Nachname()}); }

// A residence numbered 1 wins wherever it stands; otherwise the first address not deleted is
// taken. With numbers 3, 2 and a deleted 1 the result is the address numbered 3. Null means that
// no usable address exists.
const TAdresse* hauptAdresse(const TPerson& p)
{
    const TAdresse* erste = nullptr;
    for (int i = 0; i < p.Adressen().Count(); ++i) {
        const TAdresse* a = p.Adressen().GetItems(i);
        if (a->Deleted())
            continue;
        if (a->WohnsitzNr() == 1)
            return a;
        if (!erste)
            erste = a;
    }
    return erste;
}

void adressZeilen(const TAdresse* a, QStringList& z)
{
    // Two placeholders stand in for street and place, so the block keeps its usual number of
    // lines.
    if (!a) {
        z << QStringLiteral("[Straße unbekannt]") << QStringLiteral("[PLZ,Ort unbekannt]");
        return;
    }
    z << a->Strasse();
    if (const TOrt* o = a->Ort())
        z << o->PLZ() + QLatin1Char(' ') + o->Name();
}

// Two missing addresses count as equal, so such guardians share one block. The place is compared
// only when both place ids are set; otherwise the street alone decides.
bool gleicheAdresse(const TAdresse* a, const TAdresse* b)
{
    if (!a || !b)
        return !a && !b;
    if (!a->OrtId().IsNull() && !b->OrtId().IsNull())
        return a->Strasse() == b->Strasse() && a->OrtId() == b->OrtId();
    return a->Strasse() == b->Strasse();
}

QString briefAnrede(const TPerson& p)
{
    QString s = p.Geschlecht() == gMaennlich   ? QStringLiteral("Sehr geehrter Herr ")
                : p.Geschlecht() == gWeiblich ? QStringLiteral("Sehr geehrte Frau ")
                                              : QStringLiteral("Sehr geehrte(r) ");
    if (!p.Namenszusatz().isEmpty())
        s += p.Namenszusatz() + QLatin1Char(' ');
    return s + p.Nachname() + QLatin1Char(',');
}

} // namespace

void TSchueler::ErzeugeAnschrift(QStringList& zeilen, const QString& gruppenbez)
{
    zeilen.clear();
    // A pupil not fully loaded yet must be read first, because names and guardians are used below.
    if (ObjectState() == posEmpty || ObjectState() == posPK)
        Read();
    const TVerantwortlicher* p = nullptr;
    const TVerantwortlicher* q = nullptr;
    // Stops at the second guardian who has custody and is not deleted; further ones do not appear
    // in the letter.
    for (int i = 0; i < Verantwortliche().Count() && !q; ++i) {
        const TVerantwortlicher* v = Verantwortliche().GetItems(i)->Verantwortlicher();
        if (!v || v->Deleted() || !v->Erziehungsberechtigt())
            continue;
        (p ? q : p) = v;
    }
    // Puts a woman first when she came second after someone who is not a woman; two women keep
    // their order.
    if (p && q && p->Geschlecht() != gWeiblich && q->Geschlecht() == gWeiblich)
        std::swap(p, q);

    // Here the first name precedes the titles, unlike in vollerName.
    QString schuelerZeile = verbinde({Rufname(), AkadTitel(), AdelsTitel(), Namenszusatz(), Nachname()});
    if (!gruppenbez.isEmpty())
        schuelerZeile += QStringLiteral(", ") + gruppenbez;
    // Appends one complete block. The lines are written even when empty, so a person without a
    // form of address still gets a blank first line.
    const auto einzeln = [&](const TPerson& x) {
        zeilen << anredeWort(x) << vollerName(x);
        adressZeilen(hauptAdresse(x), zeilen);
        zeilen << QString() << QString() << schuelerZeile << QString() << briefAnrede(x);
    };
    if (!p) {
        einzeln(*this);
        return;
    }
    if (!q) {
        einzeln(*p);
        return;
    }
    // Different addresses give two full blocks in the same list, separated by two blank lines.
    if (!gleicheAdresse(hauptAdresse(*p), hauptAdresse(*q))) {
        einzeln(*p);
        zeilen << QString() << QString();
        einzeln(*q);
        return;
    }
    const QString wp = anredeWort(*p), wq = anredeWort(*q);
    // If one word is empty, plain joining leaves just the other, without a stray "und".
    zeilen << (!wp.isEmpty() && !wq.isEmpty() ? wp + QStringLiteral(" und ") + wq : wp + wq);
    // With a shared surname it is written once, after both first names, using the name prefix of
    // the first guardian.
    zeilen << (p->Nachname() != q->Nachname() ? vollerName(*p) + QStringLiteral(" und ") + vollerName(*q)
                                               : titelRufname(*p) + QStringLiteral(" und ") + titelRufname(*q) + QLatin1Char(' ') +
                                                     zusatzNachname(*p));
    adressZeilen(hauptAdresse(*p), zeilen);
    zeilen << QString() << QString() << schuelerZeile << QString() << briefAnrede(*p);
    QString zweite = briefAnrede(*q);
    // The second salutation continues the sentence after the first one's comma, so "Sehr" becomes
    // "sehr".
    zweite[0] = QLatin1Char('s');
    zeilen << zweite;
}

} // namespace orvik
