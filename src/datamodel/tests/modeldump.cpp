/*
 * Turns an object tree into text so that two trees can be compared as strings. The recursive walk
 * writes one indented line per object into a shared list, and that list is joined with line breaks
 * at the end. What a line shows depends on the runtime type of the object, found by casts, so a
 * new stored field stays out of the comparison until it is added there.
 */
#include "modeldump.h"

#include "datamodel/attributwert.h"
#include "datamodel/schueler.h"
#include "datamodel/verantwortlicher.h"

#include <QStringList>

namespace orvik::test {

namespace {

// An invalid date prints as "-", which keeps its column in place. ISO format drops milliseconds,
// so dates differing only there look equal.
QString datum(const QDateTime& d) { return d.isValid() ? d.toString(Qt::ISODate) : QStringLiteral("-"); }

QStringList werte(const TtiObject& o)
{
    // The casts are independent, not alternatives: a pupil is also a person and gets the person
    // values first, then the pupil values.
    QStringList w;
    if (const auto* p = dynamic_cast<const TPerson*>(&o)) {
        w << p->Rufname() << p->Vornamen() << p->Nachname() << p->AdelsTitel() << p->AkadTitel() << p->Namenszusatz()
          << datum(p->Geburtsdatum()) << p->Geburtsort() << QString::number(p->Geschlecht()) << p->IdentNummer()
          << p->KonfessionId().AsString() << p->StaatsangehoerigkeitID().AsString() << QString::number(p->Bild().Bildtyp)
          << QString::number(p->Bild().ObjectState());
    }
    if (const auto* s = dynamic_cast<const TSchueler*>(&o)) {
        w << datum(s->Aufnahmedatum()) << datum(s->Abgangsdatum()) << s->VonSchule() << s->NachSchule()
          << QString::number(s->Empfehlung()) << QString::number(s->ErstEinschulJahr()) << QString::number(s->Fahrschueler())
          << s->Bemerkungen() << s->Wiederholer() << s->HerkunftId().AsString();
    }
    if (const auto* v = dynamic_cast<const TVerantwortlicher*>(&o))
        w << QString::number(v->Art()) << QString::number(v->Erziehungsberechtigt()) << QString::number(v->Umgangsberechtigt());
    if (const auto* a = dynamic_cast<const TAdresse*>(&o))
        w << a->Strasse() << QString::number(a->WohnsitzNr()) << a->OPNV() << a->OrtId().AsString();
    if (const auto* k = dynamic_cast<const TKontakt*>(&o))
        w << QString::number(k->Art()) << k->Adresse() << QString::number(k->Berichtsstufe()) << QString::number(k->NurIntern())
          << QString::number(k->Hauptkontakt());
    if (const auto* a = dynamic_cast<const TAttributWert*>(&o))
        w << a->TypId().AsString() << a->Wert();
    return w;
}

void dump(const TtiObject& o, int tiefe, QStringList& out)
{
    const auto* b = dynamic_cast<const TBaseObject*>(&o);
    // The joined values go in last because a chained arg() would replace a "%1" inside text
    // inserted earlier. An object that is no TBaseObject shows -1 as its counter.
    out << QString(tiefe * 2, QLatin1Char(' ')) + QStringLiteral("%1 #%2 s%3 u%4 | %5")
                                                      .arg(o.ClassName(), o.OID().AsString())
                                                      .arg(int(o.ObjectState()))
                                                      .arg(b ? b->UpdateCount() : -1)
                                                      .arg(werte(o).join(QLatin1Char('|')));
    std::vector<TtiObject*> kids;
    o.Children(kids);
    // Following a child owned elsewhere would print it more than once or, with a reference back up
    // the tree, never end.
    for (const TtiObject* k : kids)
        if (k && k->Owner() == &o)
            dump(*k, tiefe + 1, out);
}

} // namespace

QString DumpTree(const TtiObject& root)
{
    QStringList out;
    dump(root, 0, out);
    return out.join(QLatin1Char('\n'));
}

} // namespace orvik::test
