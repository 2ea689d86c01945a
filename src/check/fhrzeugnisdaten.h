#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

namespace orvik {

class Dataset;
class MemoryTable;
class SqlDataset;
class TFHRDM;

// The data of the certificate of the Fachhochschulreife: the pupils who
// passed (the pupil query) and, per pupil, the subjects counted in block I
// and II, those shown outside the total and the counted courses per
// half-year. The four tables are details of the pupil query.
class TFHRZeugnisDaten {
public:
    explicit TFHRZeugnisDaten(TFHRDM& dm);
    ~TFHRZeugnisDaten();

    // Opens the pupil query on the passed pupils within `filterBedingung`
    // (a condition on alias S) and, unless empty, on pupil `schuelerNr`
    // alone. False when nobody is in it.
    bool OeffneSchueler(const QString& filterBedingung, const QString& schuelerNr);
    // Fills the four tables for every pupil of the query; the year-group
    // pupil table is moved to each of them.
    void Aufbauen();

    SqlDataset& SchuelerAbfrage() const { return *FSchueler; }
    MemoryTable& Block1Tbl() const { return *FBlock1; }
    MemoryTable& Block2Tbl() const { return *FBlock2; }
    MemoryTable& ZusaetzlichTbl() const { return *FZusaetzlich; }
    MemoryTable& SemesterTbl() const { return *FSemester; }

    // The words of a grade's integer part and of its first decimal.
    static QString NotenText1(double note);
    static QString NotenText2(double note);

private:
    void SchuelerAufbauen(const QString& nr, int& anzahlBlock1, int& anzahlZusaetzlich);
    void Eintragen(MemoryTable& ziel, Dataset& kurs, const QString& nr, int punkte, bool zaehlen, int& anzahl);
    void SchuelerAbfrageCalcFields(Dataset& d);

    TFHRDM& FDM;
    std::unique_ptr<SqlDataset> FSchueler;
    std::unique_ptr<MemoryTable> FBlock1;
    std::unique_ptr<MemoryTable> FBlock2;
    std::unique_ptr<MemoryTable> FZusaetzlich;
    std::unique_ptr<MemoryTable> FSemester;
    QHash<QString, QList<int>> FSemZahlen; // per pupil: the half-years with counted courses
};

} // namespace orvik
