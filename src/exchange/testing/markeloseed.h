#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace orvik::testing {

// Grows an example year group by seeded data: `lehrer` teachers "T001".. with
// two courses each, `schueler` pupils "S0001".. with `kurszeilen` course rows
// in random courses, two class-teaching and one pre-course row each over ten
// classes whose subjects have random teachers. Returns an error text, empty
// on success.
QString markeloSeed(const QSqlDatabase& db, int schueler, int kurszeilen, int lehrer, unsigned seed);

// The literal export of one teacher's file: three statements per pupil
// (sld, leistg11, leistvorkurse), each row inserted on its own, all pupils
// with a row; the grade file at `path` is created with `password`.
void markeloReferenzExport(const QSqlDatabase& db, const QString& lehrer, const QString& path, const QString& password);

// The rows of every table of a grade file as text, table by table, for comparisons.
QStringList markeloDateiInhalt(const QString& path, const QString& password);

} // namespace orvik::testing
