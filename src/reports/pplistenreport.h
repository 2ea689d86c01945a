#pragma once

#include "reports/pruefungsliste.h"

namespace orvik {

class TAbiQuery;

// The placed oral exams of one plan (0: the oral exam subject's plan, 1:
// additional exams) as the tutor, teacher and daily lists print them over
// the report dataset "Abfrage".
class TPPListeReport : public TPruefungsListe {
    Q_OBJECT
public:
    TPPListeReport(const QSqlDatabase& db, SchuelerFilter inFilter, QObject* owner = nullptr);

    // The plan-type condition on the exam rows of alias `p`.
    static QString PlanTypFilter(int planTyp, const QString& p, bool aeussereKlammern = true);
    static QString ListenTitel(int planTyp);
    static QString TageslistenTitel(int planTyp);

    TAbiQuery* Abfrage = nullptr;

protected:
    // Opens the statement with the teacher bound (empty: all), shows `id`
    // and closes the query.
    void erstelle(const QString& sql, const QString& lehrer, const QString& id);
};

class TPPTutorReport : public TPPListeReport {
    Q_OBJECT
public:
    TPPTutorReport(const QSqlDatabase& db, SchuelerFilter inFilter, QObject* owner = nullptr);
    void ErstelleListe(const QString& lehrer, int planTyp, bool einzelSeiten);
};

class TPPLehrerReport : public TPPListeReport {
    Q_OBJECT
public:
    TPPLehrerReport(const QSqlDatabase& db, SchuelerFilter inFilter, QObject* owner = nullptr);
    void ErstelleListe(const QString& lehrer, int planTyp, bool einzelSeiten);
};

class TPPTagesListeReport : public TPPListeReport {
    Q_OBJECT
public:
    TPPTagesListeReport(const QSqlDatabase& db, SchuelerFilter inFilter, QObject* owner = nullptr);
    void ErstelleListe(bool abhaken, int planTyp);
};

} // namespace orvik
