#pragma once

// Records of the statistics return: one stage's counts as the files and the
// preview need them. Plain data; the lists keep the order of appending.

#include "domain/abitypes.h"

#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <vector>

namespace orvik {

// Pupils per key (school of origin, nationality) or birth year.
struct TSchluesselAnzahl {
    int Schluessel = 0;
    int AnzMaennlich = 0;
    int AnzWeiblich = 0;
    int Gesamt() const { return AnzMaennlich + AnzWeiblich; }
};
using TZBSData = TSchluesselAnzahl;
using TSTAData = TSchluesselAnzahl;
using TGEBData = TSchluesselAnzahl; // Schluessel holds the birth year

struct TFSPData {
    int Schluessel = 0;
    FachKategorien Kategorie = fkDeutsch;
    int Anzahl = 0;
    int AnzNeuBeginnFS = 0;
    int AnzNeuBegFS2EPh = 0;
};

// One class (introductory phase) or course duration (qualification phase).
struct TSCData {
    TJahrgangsstufe Stufe = jgsEPh;
    int DauerBildungsgang = 0;
    QString Bezeichnung;
    // the sixteen counts in file order
    enum Anzahl {
        AnzahlInsgesamt, AnzahlInsgesamtWeibl, EvRelZug, KathRelZug, IslamRelZug, SonstRelZug, OhneRelZug,
        TeilnEvRelUnt, TeilnKathRelUnt, TeilnWuNUnt, TeilnPhilUnt, TeilnIslamUnt, TeilnKonfKoopUnt,
        OhneTeilnRelUnt, AnzahlNichtDEHerkSpr, AnzahlNichtDEHerkSprWeibl, AnzahlCount
    };
    int Anzahlen[AnzahlCount] = {};
    std::vector<TZBSData> ZBSListe;
    std::vector<TSTAData> STAListe;
    std::vector<TFSPData> FSPListe;
    std::vector<TGEBData> GEBListe;
    int Jahrgang() const;
    static const char* const AnzahlNamen[AnzahlCount];
};

// Teaching groups of one kind: name -> pupil numbers.
class TQSGroupList {
public:
    void AddEntry(const QString& gruppe, const QString& schueler);
    QSet<QString>* Find(const QString& gruppe);
    int GetNotEmptyCount() const;
    std::vector<std::pair<QString, QSet<QString>>>& Gruppen() { return m_gruppen; }

private:
    std::vector<std::pair<QString, QSet<QString>>> m_gruppen;
};

struct TQSData {
    TJahrgangsstufe Stufe = jgsEPh;
    int DauerBildungsgang = 0;
    int Schwerpunkt = 0;
    FachKategorien FachKategorie = fkDeutsch;
    enum Anzahl {
        AnzSchuelerSwpFach, AnzSchuelerSwpFachWeibl, AnzSchuelerP3, AnzSchuelerP3Weibl, AnzGrpENiv,
        AnzSchuelerP4, AnzSchuelerP4Weibl, AnzSchuelerP5, AnzSchuelerP5Weibl, AnzSchuelerGNiv4,
        AnzSchuelerGNiv4Weibl, AnzGrpGNiv, AnzSchuelerGNiv2, AnzSchuelerGNiv2Weibl, AnzSchuelerWahlfach,
        AnzSchuelerWahlfachWeibl, AnzGrpWahlfach, AnzahlCount
    };
    int Anzahlen[AnzahlCount] = {};
    enum Gruppenart { ENiv, GNiv4, GNiv2, Pflicht, Wahl, GruppenartCount };
    TQSGroupList Gruppen[GruppenartCount];
    int Jahrgang() const;
    QString FachKennung() const;
    // Raises the count and, for a female pupil, its twin that follows it.
    void Zaehle(Anzahl a, bool weiblich);
    static const char* const AnzahlNamen[AnzahlCount];
};

struct TBSData {
    int Jahrgang = 0;
    FachKategorien FachKategorie = fkDeutsch;
    int AnzEN = 0, AnzFR = 0, AnzSN = 0, AnzNL = 0, AnzIT = 0;
    QString FachKennung() const;
    void SummiereBilingual(const QString& sprache);
};

// Hours are held in tenths of the fixed-point amount's 1/10000.
struct TREData {
    int Jahrgang = 0;
    // EV, RK, WN, PL, IS: the order of the lines
    enum Bekenntnis { EV, RK, WN, PL, IS, BekenntnisCount };
    int AnzLG[BekenntnisCount] = {};
    qint64 AnzStd[BekenntnisCount] = {}; // in 1/10000 hours
    void SummiereReligionen(FachKategorien kategorie, qint64 stunden10000);
    static int BekenntnisVon(FachKategorien kategorie); // -1 for other categories
    static const char* const BekenntnisNamen[BekenntnisCount];
};

struct TDNOData {
    qint64 Durchschnitt = 0; // in 1/10000
    int AnzMaennlich = 0;
    int AnzWeiblich = 0;
};

struct TSASData {
    static constexpr int AnzahlCount = 21;
    enum { AnzNichtBestanden = 6, AnzNichtBestandenWeibl = 7, AnzNichtBestandenAusl = 8 };
    int Anzahlen[AnzahlCount] = {};
    static const char* const AnzahlNamen[AnzahlCount];
};

struct TAAData {
    int AnzAbiGes = 0, AnzAbiAuslWeibl = 0, AnzAbiAusl = 0, AnzAbiGesWeibl = 0;
    std::vector<TGEBData> GEBListe;
    std::vector<TDNOData> DNOListe;
    std::vector<TSASData> SASListe;
    void SummiereAnzahlen(const QString& geschlecht, int natSchluessel, int anzahl);
};

// The records of one stage.
struct TJGData {
    int Schuljahr = 0; // the stage's year-group number
    TJahrgangsstufe Stufe = jgsEPh;
    std::vector<TSCData> SCDataList;
    std::vector<TQSData> QSDataList;
    std::vector<TBSData> BSDataList;
    std::vector<TREData> REDataList;
    std::vector<TAAData> AADataList;
};
using TJGDataList = std::vector<std::unique_ptr<TJGData>>;

// Grade level of a course duration in a stage: 10 + stage, +1 for 13 years.
int BestimmeJahrgang(int dauerBildungsgang, TJahrgangsstufe stufe);
// Key of a language in the file (0: no place for it); nr counts from 1.
int FSPSchluessel(FachKategorien kategorie, int nr, bool wahl);
// zaehler / nenner to the nearest whole number, halfway to the even one.
qint64 RundeGerade(qint64 zaehler, qint64 nenner);
// The half-year of the return: 1 in April to November, else 2.
int Halbjahr(int monat);

} // namespace orvik
