#pragma once

#include <QString>

namespace orvik {

class Dataset;
class TDM;
class TKursNotenAbfrage;

// Writes the changed rows of a grade-entry list into the year-group
// module's tables, so that their record rules run, with the module's
// direct check off. All rows are one unit of work: a failure undoes every
// row, re-reads the module's tables and passes the failure on; the list
// keeps its edits.
class TKursNotenSchreiber {
public:
    explicit TKursNotenSchreiber(TDM& dm) : m_dm(dm) {}

    // Returns the number of rows written.
    int Schreiben(TKursNotenAbfrage& q);

private:
    void zeile(TKursNotenAbfrage& q);
    void kopiere(TKursNotenAbfrage& q, const QString& feld, Dataset& ziel, const QString& zielFeld);
    void neuLesen();

    TDM& m_dm;
};

} // namespace orvik
