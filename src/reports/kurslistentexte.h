#pragma once

#include <QSet>
#include <QString>
#include <QVariant>

#include <functional>

namespace orvik {

class Dataset;
class TAbiFrxHelper;
class TAbiQuery;

// The active pupil filter as an SQL condition for a table alias ("(0=0)"
// without a filter).
using TFilterBedingung = std::function<QString(const QString& alias)>;

// Shared texts of the course and exam-group lists.
namespace kurslisten {

// Short text of an exam kind; "--" without one.
QString KennungsText(const QVariant& kennung);
// Half-year h (1..4) of a choice row: "----" outside Von..Bis, else the grade
// as "00" followed by "(" + PVFach<h> + ")" when that is set.
QString HJText(const Dataset& d, int h);
// The calculated fields HJ1..HJ4 (text, 10).
void HJFelder(Dataset& d);
void HJWerte(Dataset& d);
// A grade or points as "00"; empty without a value.
QString Zweistellig(const QVariant& v);
// Display formats: birth date "dd/mm/yyyy", the named fields "00".
void Formate(Dataset& d, std::initializer_list<const char*> zweistellig);
// Ordinals of a set joined by ",".
QString Liste(const QSet<int>& werte);
// The value handler answers a name case-insensitively.
inline bool Name(const QString& name, const char* gesucht)
{
    return name.compare(QLatin1String(gesucht), Qt::CaseInsensitive) == 0;
}

// Shows the report with `wert` as its value handler; afterwards the previous
// handler is back and the datasets are closed, also after an error.
void Zeigen(TAbiFrxHelper& front, std::function<bool(const QString&, QVariant&)> wert,
            std::initializer_list<Dataset*> schliessen);

} // namespace kurslisten
} // namespace orvik
