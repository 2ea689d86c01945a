/*
 * Turns a pupil element into the cells of the import list and filters pupils by those cells. The
 * item constructor builds the language list, gathers person, year record, address and contacts
 * once, and caches a text and a sort value for each column. KolvisSortVergleich orders the cached
 * sort values, and TKolvisKriterien tests the cached texts, so neither reads the element again. A
 * later change to the element therefore does not show in an existing item.
 */
#include "exchange/kolvisimport/telxschuelertreeitem.h"

namespace orvik {

// The order must follow TKolvisSpalte, because the enum value is the index of the heading. The
// list is built on the first call and the reference stays valid afterwards.
const QStringList& KolvisSpaltenTitel()
{
    static const QStringList titel{
        QStringLiteral("Vorname"), QStringLiteral("Name"), QStringLiteral("Klasse"), QStringLiteral("Geboren"),
        QStringLiteral("Geburtsort"), QStringLiteral("Geschlecht"), QStringLiteral("Konfession"),
        QStringLiteral("Staat"), QStringLiteral("Straße"), QStringLiteral("PLZ"), QStringLiteral("Ort"),
        QStringLiteral("Telefon1"), QStringLiteral("Telefon2"), QStringLiteral("E-Mail"), QStringLiteral("Ident"),
        QStringLiteral("Fremdspr"), QStringLiteral("Zensur"), QStringLiteral("Schulgliederungsbezeichnung"),
        QStringLiteral("Jahrgangsstufe"), QStringLiteral("Status")};
    return titel;
}

bool KolvisSpalteSortierbar(int spalte) { return spalte != ksFremdspr && spalte != ksZensur; }

// Walks the records and keeps a candidate, which is replaced when a record ends later or has a
// higher year level than the candidate. From level 7 ending 2022, a record of level 7 ending 2023
// takes over by date. A record equal in both leaves the earlier one in place.
TXMLJahrgangsdaten AktuelleJahrgangsdaten(const TXMLSchueler& s)
{
    const TXMLJahrgangsdatenliste liste = s.Jahrgangsdatenliste();
    const int n = liste.isNull() ? 0 : liste.Count();
    if (n == 0)
        return {};
    TXMLJahrgangsdaten kandidat = liste.Items(0);
    QDate ende = kandidat.Enddatum();
    std::uint32_t stufe = kandidat.Jahrgangsstufe();
    for (int i = 1; i < n; ++i) {
        const TXMLJahrgangsdaten j = liste.Items(i);
        const QDate e = j.Enddatum();
        const std::uint32_t st = j.Jahrgangsstufe();
        if (e > ende || st > stufe) {
            // Date and level move together with the candidate, so the next comparison is against
            // this record and not against separate maxima.
            kandidat = j;
            ende = e;
            stufe = st;
        }
    }
    return kandidat;
}

TXMLAdresse FindeAdresse(const TXMLPerson& p)
{
    const TXMLAdressen adressen = p.Adressen();
    if (adressen.isNull())
        return {};
    TXMLAdresse kandidat;
    for (int i = 0, n = adressen.Count(); i < n; ++i) {
        const TXMLAdresse a = adressen.Items(i);
        const bool haupt = a.Hauptwohnsitz();
        // The first address is taken as a fallback because the candidate is still null; a main
        // residence replaces it and ends the search.
        if (kandidat.isNull() || haupt)
            kandidat = a;
        if (haupt)
            break;
    }
    return kandidat;
}

TXMLKontakt FindeKontakt(const TXMLPerson& p, TKontaktArt art, int n)
{
    const TXMLKontakte kontakte = p.Kontakte();
    if (kontakte.isNull())
        return {};
    int gefunden = 0;
    for (int i = 0, c = kontakte.Count(); i < c; ++i) {
        const TXMLKontakt k = kontakte.Items(i);
        // The counter advances only for contacts of the requested kind. With phone, mail, phone
        // and n = 2 the third contact is returned; n = 0 finds nothing, as the count is at least 1
        // when compared.
        if (k.Typ() == art && ++gefunden == n)
            return k;
    }
    return {};
}

QString KolvisStatusText(int status) { return jahrgangsdatenStatusText(TJahrgangsdatenStatus(status)); }

void KolvisZeileAnhaengen(QString& text, const QString& wert)
{
    if (text.isEmpty())
        text = wert;
    else
        text += QStringLiteral("\r\n") + wert;
}

namespace {

// What the columns read, looked up once per call.
struct Quellen
{
    // Without a person the address and contacts stay null, but the year record is still looked up
    // because it hangs on the pupil element.
    explicit Quellen(const TXMLSchueler& s)
        : person(s.Person()), jgd(AktuelleJahrgangsdaten(s))
    {
        if (person.isNull())
            return;
        adresse = FindeAdresse(person);
        telefon1 = FindeKontakt(person, kaTelefon, 1);
        telefon2 = FindeKontakt(person, kaTelefon, 2);
        email = FindeKontakt(person, kaEMail, 1);
    }
    TXMLPerson person;
    TXMLJahrgangsdaten jgd;
    TXMLAdresse adresse;
    TXMLKontakt telefon1, telefon2, email;
};

// Without a person every column is empty, even those read from the pupil element or the year
// record. Beyond that, each optional part is tested before use, so a missing one gives an empty
// cell.
QString spaltenText(const TXMLSchueler& s, const TFremdsprachenListe& sprachen, const Quellen& q, int spalte)
{
    if (q.person.isNull())
        return {};
    const bool jgd = !q.jgd.isNull();
    const TXMLOrt ort = q.adresse.isNull() ? TXMLOrt() : q.adresse.Ort();
    switch (spalte) {
    case ksVorname: return q.person.Rufname();
    case ksName: return q.person.Nachname();
    case ksKlasse: return jgd ? q.jgd.Gruppenbezeichnung() : QString();
    case ksGeboren: {
        const QDate d = q.person.Geburtsdatum();
        // Day and month are not padded: 3 September 2011 becomes "3/9/2011". This text would sort
        // wrongly, which is why spaltenSortWert returns the date itself.
        return d.isValid() ? QStringLiteral("%1/%2/%3").arg(d.day()).arg(d.month()).arg(d.year()) : QString();
    }
    case ksGeburtsort: return s.Geburtsort();
    case ksGeschlecht: return q.person.Geschlecht() == gWeiblich ? QStringLiteral("W") : QStringLiteral("M");
    case ksKonfession: return s.Konfession().isNull() ? QString() : s.Konfession().Text();
    case ksStaat: return s.Staatsangehoerigkeitiso().isNull() ? QString() : s.Staatsangehoerigkeitiso().Text();
    case ksStrasse: return q.adresse.isNull() ? QString() : q.adresse.Strasse();
    case ksPLZ: return ort.isNull() ? QString() : ort.Plz();
    case ksOrt: return ort.isNull() ? QString() : ort.Name();
    case ksTelefon1: return q.telefon1.isNull() ? QString() : q.telefon1.Text();
    case ksTelefon2: return q.telefon2.isNull() ? QString() : q.telefon2.Text();
    case ksEMail: return q.email.isNull() ? QString() : q.email.Text();
    case ksIdent: return s.Identnummer();
    case ksFremdspr: {
        QString t;
        for (const auto& f : sprachen)
            KolvisZeileAnhaengen(t, f->Fach);
        return t;
    }
    case ksZensur: {
        QString t;
        for (const auto& f : sprachen) {
            const QVariant note = f->GetNote(10);
            KolvisZeileAnhaengen(t, note.isNull() ? QString() : note.toString());
        }
        return t;
    }
    case ksSchulgliederung: return jgd ? q.jgd.Schulgliederungsbezeichnung() : QString();
    case ksJahrgangsstufe: return jgd ? QString::number(q.jgd.Jahrgangsstufe()) : QString();
    case ksStatus: return jgd ? KolvisStatusText(q.jgd.Status()) : QString();
    default: return {};
    }
}

QVariant spaltenSortWert(const TXMLSchueler& s, const TFremdsprachenListe& sprachen, const Quellen& q, int spalte)
{
    if (!KolvisSpalteSortierbar(spalte))
        return {};
    if (spalte == ksGeboren)
        return q.person.isNull() ? QDate() : q.person.Geburtsdatum();
    // As text "10" would come before "9", so the level is sorted as a number. The value -1 puts
    // pupils without a year record ahead of level 0.
    if (spalte == ksJahrgangsstufe)
        return q.person.isNull() || q.jgd.isNull() ? -1 : int(q.jgd.Jahrgangsstufe());
    return spaltenText(s, sprachen, q, spalte);
}

} // namespace

// Gathers all sources for a single cell. The constructor of TElXSchuelerTreeItem shares one lookup
// among all columns instead.
QString KolvisSpaltenText(const TXMLSchueler& s, const TFremdsprachenListe& sprachen, int spalte)
{
    return spaltenText(s, sprachen, Quellen(s), spalte);
}

QVariant KolvisSortWert(const TXMLSchueler& s, const TFremdsprachenListe& sprachen, int spalte)
{
    return spaltenSortWert(s, sprachen, Quellen(s), spalte);
}

// The type of either value picks the comparison, dates first. An invalid date counts as Julian day
// 0 and so comes before present-day birth dates. Two nulls, as the language columns give, are
// equal; everything else is compared as text without regard to case.
int KolvisSortVergleich(const QVariant& a, const QVariant& b)
{
    if (a.typeId() == QMetaType::QDate || b.typeId() == QMetaType::QDate) {
        const qint64 x = a.toDate().isValid() ? a.toDate().toJulianDay() : 0;
        const qint64 y = b.toDate().isValid() ? b.toDate().toJulianDay() : 0;
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (a.typeId() == QMetaType::Int || b.typeId() == QMetaType::Int) {
        const int x = a.toInt(), y = b.toInt();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (a.isNull() && b.isNull())
        return 0;
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
}

TElXSchuelerTreeItem::TElXSchuelerTreeItem(const TXMLSchueler& schueler) : Schueler(schueler)
{
    // Has to come before the loop, because the Fremdspr and Zensur cells are read from Sprachen.
    Sprachen.GeneriereFSDaten(schueler);
    const Quellen q(schueler);
    // Reflects the year record alone, so it can be true for a pupil without a person, whose cells
    // are all empty.
    m_hatJgd = !q.jgd.isNull();
    for (int c = 0; c < KolvisSpaltenAnzahl; ++c) {
        m_texte[size_t(c)] = spaltenText(schueler, Sprachen, q, c);
        m_sort[size_t(c)] = spaltenSortWert(schueler, Sprachen, q, c);
    }
}

QString TElXSchuelerTreeItem::name() const
{
    const TXMLPerson p = Schueler.Person();
    return p.isNull() ? QString() : p.Rufname() + QLatin1Char(' ') + p.Nachname();
}

namespace {

// One matching entry is enough. An empty list gives false, so callers test for that first.
bool enthaeltEines(const QString& wert, const QStringList& eintraege)
{
    for (const QString& e : eintraege)
        if (wert.contains(e, Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

bool TKolvisKriterien::aktiv() const
{
    return !klasse.isEmpty() || !schulgliederungen.isEmpty() || !jahrgangsstufen.isEmpty() || !status.isEmpty();
}

// Entries within one list are alternatives, while the criteria are combined with and. The tests
// run on the displayed texts, so a status is matched by its wording and not by its number.
bool TKolvisKriterien::erfuellt(const TElXSchuelerTreeItem& item) const
{
    // Without this, an empty set of criteria would pass every test below and select all pupils.
    if (!aktiv())
        return false;
    if (!klasse.isEmpty() && !item.text(ksKlasse).contains(klasse, Qt::CaseInsensitive))
        return false;
    if (!schulgliederungen.isEmpty() && !enthaeltEines(item.text(ksSchulgliederung), schulgliederungen))
        return false;
    if (!jahrgangsstufen.isEmpty() && !enthaeltEines(item.text(ksJahrgangsstufe), jahrgangsstufen))
        return false;
    if (!status.isEmpty() && !enthaeltEines(item.text(ksStatus), status))
        return false;
    return true;
}

} // namespace orvik
