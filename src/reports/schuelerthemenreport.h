#pragma once

#include "reports/abifrxhelper.h"
#include "reports/kurslistentexte.h"

#include <QSqlDatabase>
#include <QVariant>

#include <memory>

namespace orvik {

class MemoryTable;
class SqlDataset;
class TAbiQuery;
class TFehlerSammler;
class TFortschritt;

// Each pupil's course topic per half-year (table "TB"), from the valence of
// the choice's course and subject that covers the half-year.
class TSchuelerThemenReport : public TAbiFrxHelper {
    Q_OBJECT
public:
    enum Filter { alleSchueler, zugelasseneSchueler, einSchueler };

    TSchuelerThemenReport(const QSqlDatabase& db, TFilterBedingung filter, QObject* owner = nullptr);
    ~TSchuelerThemenReport() override;

    // sf2: the pupil's number for einSchueler. Missing valences go to the
    // error list "Erstellen der Themenübersicht".
    void DruckeReport(Filter filter, const QString& sf2, TFortschritt* pb, TFehlerSammler* fehler);
    MemoryTable& Vorbereiten(Filter filter, const QString& sf2, TFortschritt* pb, TFehlerSammler* fehler);

    // Finds each valence by a locate and a scan of the valence table instead
    // of the index built once per run (the reference of the tests).
    bool Literal = false;

    TAbiQuery& Abfrage() const { return *m_abfrage; }
    MemoryTable& TB() const { return *m_tb; }

private:
    struct Valenz {
        int anfang = 0, ende = 0;
        QString thema[4];
    };
    void fuellen(TFortschritt& fs, TFehlerSammler& fb);

    QSqlDatabase m_db;
    TFilterBedingung m_filter;
    std::unique_ptr<TAbiQuery> m_abfrage;
    std::unique_ptr<SqlDataset> m_valenzen;
    std::unique_ptr<MemoryTable> m_tb;
};

} // namespace orvik
