/*
 * Supplies the fixed names and codes of the statistics records and the small arithmetic that fills
 * and rounds them. The name tables run parallel to the count enums of the header, so one enum
 * value picks both a count and its name. Subject categories become codes, language keys or
 * denomination indices by lookup, and a category without a place gives an empty string, 0 or -1
 * instead of an error. Class and subject records derive their grade level from the same rule,
 * BestimmeJahrgang.
 */
#include "qvzrecords.h"

#include <array>

namespace orvik {

// The order must match TSCData::Anzahl entry by entry; a count inserted in only one of the two
// would put later names on the wrong numbers.
const char* const TSCData::AnzahlNamen[AnzahlCount] = {
    "AnzahlInsgesamt", "AnzahlInsgesamtWeibl", "EvRelZug", "KathRelZug", "IslamRelZug", "SonstRelZug",
    "OhneRelZug", "TeilnEvRelUnt", "TeilnKathRelUnt", "TeilnWuNUnt", "TeilnPhilUnt", "TeilnIslamUnt",
    "TeilnKonfKoopUnt", "OhneTeilnRelUnt", "AnzahlNichtDEHerkSpr", "AnzahlNichtDEHerkSprWeibl"};

const char* const TQSData::AnzahlNamen[AnzahlCount] = {
    "AnzSchuelerSwpFach", "AnzSchuelerSwpFachWeibl", "AnzSchuelerP3", "AnzSchuelerP3Weibl", "AnzGrpENiv",
    "AnzSchuelerP4", "AnzSchuelerP4Weibl", "AnzSchuelerP5", "AnzSchuelerP5Weibl", "AnzSchuelerGNiv4",
    "AnzSchuelerGNiv4Weibl", "AnzGrpGNiv", "AnzSchuelerGNiv2", "AnzSchuelerGNiv2Weibl", "AnzSchuelerWahlfach",
    "AnzSchuelerWahlfachWeibl", "AnzGrpWahlfach"};

const char* const TREData::BekenntnisNamen[BekenntnisCount] = {"EV", "RK", "WN", "PL", "IS"};

// The entries run in threes, and the indices 6 to 8 fixed in TSASData for AnzNichtBestanden rely
// on that order.
const char* const TSASData::AnzahlNamen[AnzahlCount] = {
    "AnzUebergEPhvonRS", "AnzUebergEPhvonRSWeibl", "AnzUebergEPhvonRSAusl", "AnzUebergEPhvonHS",
    "AnzUebergEPhvonHSWeibl", "AnzUebergEPhvonHSAusl", "AnzNichtBestanden", "AnzNichtBestandenWeibl",
    "AnzNichtBestandenAusl", "AnzFHReifeQPh2", "AnzFHReifeQPh2Weibl", "AnzFHReifeQPh2Ausl", "AnzFHReifeQPh1",
    "AnzFHReifeQPh1Weibl", "AnzFHReifeQPh1Ausl", "AnzFHReifeEPh", "AnzFHReifeEPhWeibl", "AnzFHReifeEPhAusl",
    "AnzOhneFHReifeEPh", "AnzOhneFHReifeEPhWeibl", "AnzOhneFHReifeEPhAusl"};

namespace {

// QS and BS subject codes per category ("" = none).
constexpr std::array<const char*, FachKategorienCount> QSCodes = {
    "DE", "EN", "FR", "SN", "LA", "GR", "HE", "", "KU", "MU", "DS", "PO", "GE", "EK", "RL", "PL", "PA", "PS",
    "WI", "", "RK", "RE", "WN", "MA", "PH", "CH", "BI", "IF", "", "N ", "", "", "N ", "SP", "SF", ""};
constexpr std::array<const char*, FachKategorienCount> BSCodes = {
    "", "", "", "", "", "", "", "", "KU", "MU", "", "PO", "GE", "EK", "", "", "", "",
    "", "", "", "", "", "MA", "PH", "", "BI", "IF", "", "", "", "", "", "SP", "", ""};

// The arrays are indexed by the numeric value of the category, so reordering FachKategorien means
// reordering both of them.
QString code(const std::array<const char*, FachKategorienCount>& codes, FachKategorien k)
{
    return k >= 0 && k < FachKategorienCount ? QString::fromLatin1(codes[k]) : QString();
}

} // namespace

int BestimmeJahrgang(int dauerBildungsgang, TJahrgangsstufe stufe)
{
    // Only a duration of exactly 13 adds the extra year; a missing duration stored as 0 is treated
    // like 12. A stage of value 1 gives 12 for 13 years and 11 otherwise.
    return 10 + int(stufe) + (dauerBildungsgang == 13 ? 1 : 0);
}

int FSPSchluessel(FachKategorien kategorie, int nr, bool wahl)
{
    // elective, compulsory 1, 2, 3
    struct Zeile { FachKategorien k; int s[4]; };
    static constexpr Zeile tabelle[] = {
        {fkEnglisch, {41, 11, 21, 31}},   {fkFranzoesisch, {42, 12, 22, 32}}, {fkSpanisch, {45, 0, 25, 35}},
        {fkLatein, {43, 13, 23, 33}},     {fkGriechisch, {46, 0, 26, 36}},    {fkHebraeisch, {51, 0, 0, 0}},
        {fkSonstFremdsprache, {59, 0, 0, 39}}};
    for (const Zeile& z : tabelle) {
        if (z.k != kategorie)
            continue;
        if (wahl)
            return z.s[0];
        // A fourth compulsory language has no column and gets 0, as does a gap in the table:
        // fkSpanisch gives 0 for nr 1 but 25 for nr 2.
        return nr >= 1 && nr <= 3 ? z.s[nr] : 0;
    }
    return 0;
}

qint64 RundeGerade(qint64 zaehler, qint64 nenner)
{
    qint64 q = zaehler / nenner;
    qint64 rest = zaehler % nenner;
    // Division truncates towards zero, so a negative remainder is moved up to make q the floor.
    // This needs a positive nenner: -5 / 2 starts as q = -2, rest = -1 and becomes q = -3, rest =
    // 1.
    if (rest < 0) {
        rest += nenner;
        --q;
    }
    // On a tie only an odd q moves up: 5 / 2 stays 2, 7 / 2 goes from 3 to 4, and the floor -3 of
    // -5 / 2 becomes -2.
    if (2 * rest > nenner || (2 * rest == nenner && (q % 2 != 0)))
        ++q;
    return q;
}

int Halbjahr(int monat) { return monat >= 4 && monat <= 11 ? 1 : 2; }

int TSCData::Jahrgang() const { return BestimmeJahrgang(DauerBildungsgang, Stufe); }

// Pupils are held in a set, so entering the same pupil twice in a group counts once.
void TQSGroupList::AddEntry(const QString& gruppe, const QString& schueler)
{
    if (QSet<QString>* g = Find(gruppe)) {
        g->insert(schueler);
        return;
    }
    m_gruppen.emplace_back(gruppe, QSet<QString>{schueler});
}

// The pointer is good only until AddEntry appends another group, which may move the vector's
// elements. Names are compared exactly, including case.
QSet<QString>* TQSGroupList::Find(const QString& gruppe)
{
    for (auto& g : m_gruppen)
        if (g.first == gruppe)
            return &g.second;
    return nullptr;
}

int TQSGroupList::GetNotEmptyCount() const
{
    int n = 0;
    for (const auto& g : m_gruppen)
        n += g.second.isEmpty() ? 0 : 1;
    return n;
}

int TQSData::Jahrgang() const { return BestimmeJahrgang(DauerBildungsgang, Stufe); }
QString TQSData::FachKennung() const { return code(QSCodes, FachKategorie); }

// The count passed must have its female twin directly after it in the enum. AnzGrpENiv, for
// example, is followed by AnzSchuelerP4, which a female pupil would raise by mistake.
void TQSData::Zaehle(Anzahl a, bool weiblich)
{
    ++Anzahlen[a];
    if (weiblich)
        ++Anzahlen[a + 1];
}

QString TBSData::FachKennung() const { return code(BSCodes, FachKategorie); }

void TBSData::SummiereBilingual(const QString& sprache)
{
    const QString s = sprache.toUpper();
    if (s == QLatin1String("EN"))
        ++AnzEN;
    else if (s == QLatin1String("FR"))
        ++AnzFR;
    else if (s == QLatin1String("SN"))
        ++AnzSN;
    else if (s == QLatin1String("NL"))
        ++AnzNL;
    else if (s == QLatin1String("IT"))
        ++AnzIT;
}

int TREData::BekenntnisVon(FachKategorien kategorie)
{
    switch (kategorie) {
    case fkEvReligion: return EV;
    case fkKathReligion: return RK;
    case fkWerteNormen: return WN;
    case fkPhilosophie: return PL;
    case fkIslam: return IS;
    default: return -1;
    }
}

// Each call with a known denomination raises AnzLG by one, whatever the hours, so it must be
// called once per group.
void TREData::SummiereReligionen(FachKategorien kategorie, qint64 stunden10000)
{
    const int b = BekenntnisVon(kategorie);
    if (b < 0)
        return;
    ++AnzLG[b];
    AnzStd[b] += stunden10000;
}

// Key 0 marks the nationality that is not counted as foreign. An entry for the sex other than w
// goes into the totals only.
void TAAData::SummiereAnzahlen(const QString& geschlecht, int natSchluessel, int anzahl)
{
    const bool w = geschlecht.compare(QLatin1String("w"), Qt::CaseInsensitive) == 0;
    AnzAbiGes += anzahl;
    if (natSchluessel != 0)
        AnzAbiAusl += anzahl;
    if (w) {
        AnzAbiGesWeibl += anzahl;
        if (natSchluessel != 0)
            AnzAbiAuslWeibl += anzahl;
    }
}

} // namespace orvik
