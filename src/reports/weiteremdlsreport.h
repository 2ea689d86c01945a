#pragma once

#include "reports/pruefungsliste.h"

namespace orvik {

class TAbiQuery;

// "Weitere mündliche Prüfungen": every oral exam set in a written exam
// subject, with examiner, recorder and chair (report dataset "MdlDS").
class TWeitereMdlsReport : public TPruefungsListe {
    Q_OBJECT
public:
    TWeitereMdlsReport(const QSqlDatabase& db, SchuelerFilter inFilter, QObject* owner = nullptr);
    void DruckeListe();

    TAbiQuery* Abfrage = nullptr;
};

} // namespace orvik
