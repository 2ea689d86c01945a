#pragma once

#include "reports/pruefungsliste.h"

#include <QHash>

#include <memory>

namespace orvik {

class SqlDataset;
class TAbiQuery;
class TTmpTable;

// The notices of the written exam results: one row of TB per pupil with
// the exam subjects and results, the pupil's totals from SchuelerTable
// (kept on the pupil of the current TB row) and the deadline for a
// voluntary oral exam.
class TSchMitTeilReport : public TPruefungsListe {
    Q_OBJECT
public:
    TSchMitTeilReport(const QSqlDatabase& db, SchuelerFilter inFilter, QObject* owner = nullptr);
    ~TSchMitTeilReport() override;

    // The orders of the sort choices (0 name, 1 number, 2 tutor).
    static QString SortText(int index);

    void DruckeListe(int sortIndex, const QString& schuelerNr, const QString& abgabeText, const QString& datumText);
    // Opens the query and fills TB (without showing).
    void BuildTable(int sortIndex, const QString& schuelerNr);
    // Moves SchuelerTable to the pupil (false when missing).
    bool Positioniere(const QString& schuelerNr);

    TAbiQuery* SchuelerAbfrage = nullptr;
    SqlDataset* SchuelerTable = nullptr;
    TTmpTable& TB() const { return *m_tb; }

private:
    void tabelleAnlegen();
    void fachEintragen(int kennung);
    void schuelerCalcFields(Dataset& d);

    std::unique_ptr<TTmpTable> m_tb;
    QHash<QString, int> m_zeile;
};

} // namespace orvik
