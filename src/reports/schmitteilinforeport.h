#pragma once

#include "reports/pruefungsliste.h"

#include <QHash>
#include <QStringList>

namespace orvik {

class TAbiQuery;

// The coordinator's info list to the notices: every pupil with the
// conditions met so far and the oral exams already set.
class TSchMitTeilInfoReport : public TPruefungsListe {
    Q_OBJECT
public:
    TSchMitTeilInfoReport(const QSqlDatabase& db, SchuelerFilter inFilter, QObject* owner = nullptr);

    static QString SortText(int index);

    void DruckeListe(int sortIndex, bool einzelSeiten, const QString& schuelerNr);
    // Opens the query with the set oral exams read (without showing).
    void Oeffne(int sortIndex, const QString& schuelerNr);

    TAbiQuery* SchuelerAbfrage = nullptr;

private:
    void calcFields(Dataset& d);
    QHash<QString, QStringList> m_angesetzt;
};

} // namespace orvik
