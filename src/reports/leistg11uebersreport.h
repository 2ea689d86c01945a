#pragma once

#include "reports/abifrxhelper.h"
#include "reports/colliste.h"

#include <QSet>
#include <QSqlDatabase>
#include <QVariant>

#include <functional>
#include <memory>

namespace orvik {

class TFortschritt;
class TTmpTable;
class TfrxDBDataset;

// The grade overview of one class of the introductory phase: one row per
// pupil of the table T, one column per subject (class-taught subjects and
// course choices), each cell the grade of the chosen half-year.
class TLeistg11UebersReport : public TAbiFrxHelper {
    Q_OBJECT
public:
    static constexpr int MaxSpalten = 40;

    TLeistg11UebersReport(const QSqlDatabase& db, std::function<bool(const QString&)> inFilter,
                          QObject* owner = nullptr);
    ~TLeistg11UebersReport() override;

    // 0 "EPh.1", 1 "EPh.2", 2 "EPh.2 + Epochalfächer".
    int semFilter = 0;
    QString klasse;
    QSet<int> kafilter;
    QSet<int> wffilter;
    bool ab2018 = false;

    void DruckeListe(bool quer, TFortschritt* fortschritt, const QString& aklasse, const QSet<int>& awffilter,
                     const QSet<int>& akafilter, int asemFilter);

    // Builds the columns and T; grades come from one run of each grade query.
    void BuildTable(TFortschritt* fortschritt = nullptr);
    // The same, with both grade queries opened again for every pupil.
    void BuildTableJeSchueler(TFortschritt* fortschritt = nullptr);

    TTmpTable* T() const { return m_t.get(); }
    const TColListe& Cols() const { return m_cols; }
    // The report values "F0".., "LK0".., "Klasse", "Halbjahr".
    bool GetValue(const QString& name, QVariant& value) const;

    // Half-year (1 or 2) of an entry ending in `bis`.
    int Halbjahr(int bis) const;

private:
    struct Zeile {
        QString schuelerNr, fach, lehrer1, lehrer2, aufgabenfeld;
        int zeugnisPos = 0, bis = 2, art = 0;
        QVariant leistung1, leistung2;
    };
    using Zeilen = std::vector<Zeile>;

    // The class-teaching rows or the filtered choices of the class (of one
    // pupil when schuelerNr is not null).
    Zeilen lese(bool wahlen, const QString& schuelerNr) const;
    void spaltenBilden(const Zeilen& klassenverband, const Zeilen& wahlen);
    void tabelleAnlegen();
    template <typename Get> void zeilenFuellen(TFortschritt* fortschritt, Get zeilenVon);
    void eintragen(QVariantList& zeile, const Zeile& e, bool wahl) const;
    QString semBedingung(bool sld) const;

    QSqlDatabase m_db;
    std::function<bool(const QString&)> m_inFilter;
    TColListe m_cols;
    std::unique_ptr<TTmpTable> m_t;
    TfrxDBDataset* m_frxT = nullptr;
};

} // namespace orvik
