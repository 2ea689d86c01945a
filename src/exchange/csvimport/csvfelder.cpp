/*
 * Numbers the target fields of the pupil import and ties some of them to value lists and value
 * columns. The order of feldNamen defines the positions, and wertFelder, the required fields and
 * the conversion order refer to these numbers directly, so inserting a name shifts the meaning of
 * each later number. wertFelder is the central table: the value column, the value list and the
 * positions sharing a list are derived from it. The tables are built on first use and handed out
 * as const references.
 */
#include "exchange/csvimport/csvfelder.h"

namespace orvik {

namespace {

// Builds the fourteen field names of one guardian, so that both guardians have the same fields in
// the same order.
QStringList verantwFelder(const QString& praefix)
{
    QStringList l;
    for (const char* n : {"Nachname", "Rufname", "Geschlecht", "Geburtsdatum", "Adresse.Strasse", "Adresse.PLZ",
                          "Adresse.Ort", "Adresse.Ortsteil", "Adresse.Landkres", "Telefon", "Telefon2", "Telefon3",
                          "EMail", "Art"})
        l << praefix + QString::fromLatin1(n);
    return l;
}

const QStringList& feldNamen()
{
    // The names are appended in blocks: pupil fields take 0 to 22, the first guardian 23 to 36,
    // the second 37 to 50 and the languages 51 to 54. "Verantw2.Geschlecht" is the third name of
    // its block, hence 37 + 2 = 39.
    static const QStringList namen = [] {
        QStringList l{QStringLiteral("Schüler.Nachname"), QStringLiteral("Schüler.Rufname"),
                      QStringLiteral("Schüler.Vornamen"), QStringLiteral("Schüler.Geschlecht"),
                      QStringLiteral("Schüler.Geburtsdatum"), QStringLiteral("Schüler.Geburtsort"),
                      QStringLiteral("Schüler.Ident"), QStringLiteral("Schüler.VonSchule"),
                      QStringLiteral("Schüler.Staatsangehörigkeit"), QStringLiteral("Schüler.Konfession"),
                      QStringLiteral("Schüler.Aufnahmedatum"), QStringLiteral("Schüler.Ersteinschulung"),
                      QStringLiteral("Schüler.Bemerkung"), QStringLiteral("Schüler.Adresse.Strasse"),
                      QStringLiteral("Schüler.Adresse.PLZ"), QStringLiteral("Schüler.Adresse.Ort"),
                      QStringLiteral("Schüler.Adresse.Ortsteil"), QStringLiteral("Schüler.Adresse.Landkres"),
                      QStringLiteral("Schüler.Adresse.OPNV"), QStringLiteral("Schüler.Telefon"),
                      QStringLiteral("Schüler.Telefon2"), QStringLiteral("Schüler.Telefon3"),
                      QStringLiteral("Schüler.EMail")};
        l << verantwFelder(QStringLiteral("Verantw1.")) << verantwFelder(QStringLiteral("Verantw2."));
        for (int i = 1; i <= 4; ++i)
            l << QStringLiteral("Schüler.Sprache%1").arg(i);
        return l;
    }();
    return namen;
}

struct WertFeld {
    int pos;
    int liste;
};

// Value columns with their positions, in list order ("Ende_" serves none).
const QList<WertFeld>& wertFelder()
{
    // The index in this list is also the index in CSVWertSpalten, so both must keep the same
    // order. Position 36 is entry 3 here and so gets "Verantwortlicher1Art_".
    static const QList<WertFeld> f{{3, wlGeschlecht},        {8, wlStaat},         {9, wlKonfession},
                                   {36, wlVerantwArt},       {50, wlVerantwArt},   {25, wlVerantwGeschlecht},
                                   {39, wlVerantwGeschlecht}, {51, wlSprachen},     {52, wlSprachen},
                                   {53, wlSprachen},         {54, wlSprachen}};
    return f;
}

} // namespace

QString CSVFeldName(int pos)
{
    // The bounds check lets callers pass a position such as -1 and get an empty name.
    return pos >= 0 && pos < feldNamen().size() ? feldNamen()[pos] : QString();
}

int CSVFeldPosition(const QString& name)
{
    // The comparison is exact and case-sensitive.
    return int(feldNamen().indexOf(name));
}

bool CSVFeldPflicht(int pos)
{
    return pos == 0 || pos == 1 || pos == 3 || pos == 4;
}

const QStringList& CSVWertSpalten()
{
    // "Ende_" has to stay last, because the eleven entries of wertFelder pair with the names
    // before it.
    static const QStringList s{QStringLiteral("SchuelerGeschlecht_"), QStringLiteral("SchuelerStaat_"),
                               QStringLiteral("SchuelerKonfession_"), QStringLiteral("Verantwortlicher1Art_"),
                               QStringLiteral("Verantwortlicher2Art_"), QStringLiteral("Verantwortlicher1Geschlecht_"),
                               QStringLiteral("Verantwortlicher2Geschlecht_"), QStringLiteral("SchuelerSprache1_"),
                               QStringLiteral("SchuelerSprache2_"), QStringLiteral("SchuelerSprache3_"),
                               QStringLiteral("SchuelerSprache4_"), QStringLiteral("Ende_")};
    return s;
}

QString CSVWertSpalte(int pos)
{
    // The position is looked up in wertFelder and its index picks the column name.
    for (qsizetype i = 0; i < wertFelder().size(); ++i)
        if (wertFelder()[i].pos == pos)
            return CSVWertSpalten()[i];
    return {};
}

bool CSVIstWertFeld(int pos)
{
    return !CSVWertSpalte(pos).isEmpty();
}

const QList<int>& CSVWertFeldReihenfolge()
{
    // Holds the same positions as wertFelder, but with 9 before 8, so an index into this list must
    // not be used for CSVWertSpalten.
    static const QList<int> r{3, 9, 8, 36, 50, 25, 39, 51, 52, 53, 54};
    return r;
}

QList<int> CSVGeteiltePositionen(int pos)
{
    // A plain field has list -1, matches no entry and comes back alone. Position 50 gives 36 and
    // 50, and position 52 gives 51 to 54.
    const int liste = CSVWerteListeVon(pos);
    QList<int> r;
    for (const WertFeld& f : wertFelder())
        if (liste >= 0 && f.liste == liste)
            r << f.pos;
    return r.isEmpty() ? QList<int>{pos} : r;
}

int CSVWerteListeVon(int pos)
{
    for (const WertFeld& f : wertFelder())
        if (f.pos == pos)
            return f.liste;
    return -1;
}

QString CSVWerteListeAbschnitt(int liste)
{
    switch (liste) {
    case wlGeschlecht:
        return QStringLiteral("Zuordnung_Geschlecht");
    case wlStaat:
        return QStringLiteral("Zuordnung_Staat");
    case wlKonfession:
        return QStringLiteral("Zuordnung_Konfession");
    case wlVerantwGeschlecht:
        return QStringLiteral("Zuordnung_VerantwortlichenGeschlecht");
    case wlVerantwArt:
        return QStringLiteral("Zuordnung_VerantwortlichenArt");
    case wlSprachen:
        return QStringLiteral("Zuordnung_SchuelerSprachen");
    case wlEmpfehlung:
        return QStringLiteral("Zuordnung_SchuelerEmpfehlung");
    }
    return {};
}

const QList<int>& CSVWerteListenSpeicherfolge()
{
    // This order differs from the enum's, so an index here is not a list number.
    static const QList<int> f{wlGeschlecht, wlKonfession, wlStaat,      wlSprachen,
                              wlVerantwArt, wlVerantwGeschlecht, wlEmpfehlung};
    return f;
}

} // namespace orvik
