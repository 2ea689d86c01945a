#pragma once

#include "reports/pruefungsliste.h"

namespace orvik {

class TAbiQuery;

// The minutes of the three exam-board conferences: the pupils the board
// decides about, each list a report dataset of its own name.
class TNiederschriftenReport : public TPruefungsListe {
    Q_OBJECT
public:
    // The choices of "sortiert nach".
    enum Sortierung { nachName, nachNummer, nachDurchschnitt };

    TNiederschriftenReport(const QSqlDatabase& db, SchuelerFilter inFilter, QObject* owner = nullptr);

    // The order of a choice; by average only for the passed pupils (the
    // others by name); anything else by number.
    static QString SortText(int choice, bool bestanden);

    void Drucke1KonferenzListe(int sort);
    void Drucke2KonferenzListe(int sort);
    void Drucke3KonferenzListe(int sort, int sortNichtBestanden);

    TAbiQuery* PK1Zugelassen = nullptr;
    TAbiQuery* PK1NichtZugelassen = nullptr;
    TAbiQuery* PK2NichtBestanden = nullptr;
    TAbiQuery* PK3Bestanden = nullptr;
    TAbiQuery* PK3NichtBestanden = nullptr;

private:
    TAbiQuery* neu(const char* name);
    void drucke(int konferenz, const QList<std::pair<TAbiQuery*, QString>>& listen);
};

} // namespace orvik
