#pragma once

// The course-group table of the averages window (GruppenTbl) and the
// computation of its rows from the open year group.

#include "platform/dataset/datasetexception.h"

#include <QSqlDatabase>
#include <QString>

namespace orvik {

class MemoryTable;

// A post that would give two groups of one subject the same name.
class EGruppeNichtEindeutig : public DatasetError
{
public:
    EGruppeNichtEindeutig();
};

inline constexpr const char* KursP1bisP3 = "P1/P2/P3";

class TDNotenGruppen
{
public:
    // Defines the columns, ranges and checks of a closed table; opens it empty.
    static void ErzeugeTabelle(MemoryTable& tabelle);
    // Codes 6 to 8 "P1/P2/P3", 9 "P4", every other "P5".
    static QString KennungToKurs(int kennung);
    // Replaces the table's rows by the groups of the year group.
    static void BerechneGruppen(const QSqlDatabase& db, MemoryTable& tabelle);
    // The statement of the computation (one union, grouped by the server).
    static QString GruppenSql();
    // The twelve columns in table order.
    static const QStringList& Spalten();
    // Point columns (one digit after the point).
    static bool IstPunkteSpalte(const QString& spalte);
};

} // namespace orvik
