#pragma once

#include "reports/abifrxhelper.h"

#include <QHash>
#include <QSqlDatabase>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

namespace orvik {

class SqlDataset;
class TTmpTable;

// Certificate pages of the introductory phase: the study book and the
// leaving certificate. One row per pupil in T with master data, absences,
// behaviour, remarks, the subject grades, the courses with and without
// grades and the subjects completed earlier.
class TVorstufZeugnReport : public TAbiFrxHelper {
    Q_OBJECT
public:
    // `aktZP` is the year group's time point (`ZeitPunkte`), `ab2019`
    // whether the year group counts as 2019 or later.
    TVorstufZeugnReport(const QSqlDatabase& db, std::function<bool(const QString&)> inFilter, int aktZP, bool ab2019,
                        QObject* owner = nullptr);
    ~TVorstufZeugnReport() override;

    static constexpr int MaxFachBewertungen = 21;
    static constexpr int MaxWahlpflicht = 4;
    static constexpr int MaxMitBewertung = 4;
    static constexpr int MaxOhneBewertung = 3;
    static constexpr int MaxAbgeschlossen = 3;

    // pages: 0 all, 1 the first, 2 the second.
    void DruckeListe(bool verfuegung, bool nachKlasse, int halbjahr, const QString& ortUndDatum,
                     const QString& abgangDatum, const QString& schuelerNr, int seiten, bool abgangszeugnis);
    // Composes T (no print).
    void BuildTable(bool verfuegung, bool nachKlasse, int halbjahr, const QString& schuelerNr, bool abgangszeugnis);

    // Re-reads both grade queries for every pupil instead of once for all
    // (the slower reference).
    bool FJeSchueler = false;

    // The template values (names in any case).
    bool ReportGetValue(const QString& name, QVariant& value) const;

    TTmpTable& T() { return *m_t; }
    SqlDataset* AbfrageStudienBuch() { return m_studienbuch.get(); }
    SqlDataset* AbfrageAbgangDeckblatt() { return m_deckblatt.get(); }
    // Identifiers printed by the last run, with their page selections.
    QList<QPair<QString, QStringList>> Gedruckt;

    // One grade row of a course or of class teaching.
    struct Note {
        bool kurs = false;
        QString schuelerNr, fach, aufgabenfeld, kursnummer, thema1, thema2;
        int zeugnisPos = 0, kategorie = -1, funktion = 0, bis = 2, zeugnis11Kategorie = 0, fachart = 0;
        bool epochal = false;
        QVariant leistung1, leistung2, verwend1, verwend2, spracheVon;
    };

protected:
    bool m_vorkurs = false;
    virtual QString schuelerSql() const;
    virtual QString klasseSql() const;
    virtual void drucken(int seiten);
    void fillRow(const QVariantMap& s, const QVector<Note>& kurs, const QVector<Note>& klasse);
    void fillStammdaten(const QVariantMap& s);
    void fillAbgeschlossen(const QString& schuelerNr);
    void openDeckblaetter(const QString& schuelerNr);

    QSqlDatabase m_db;
    std::function<bool(const QString&)> m_inFilter;
    int m_aktZP;
    bool m_ab2019;
    int m_schulart = 0;
    TTmpTable* m_t = nullptr;
    std::unique_ptr<SqlDataset> m_deckblatt, m_studienbuch;
    QObject* m_deckblattFrx = nullptr;
    QObject* m_studienbuchFrx = nullptr;
    int m_halbjahr = 1;
    QString m_ortUndDatum, m_abgangDatum;
    bool m_abgang = false, m_verfuegung = false, m_nachKlasse = false, m_sportBefreitAnzeigen = true;
    QHash<QString, QVector<QVariantMap>> m_abgeschl;

private:
    void CreateFields();
    // The grade rows by pupil (of the one pupil, or of all of `vogo`).
    QHash<QString, QVector<Note>> lese(bool kurs, const QString& schuelerNr, const QHash<QString, QString>& vogo) const;
    bool passtHalbjahr(const Note& n, bool vogo2002) const;
    bool istEpochal(const Note& n, bool vogo2002) const;
};

// The preparatory-course certificate: the introductory-phase row built from
// the class-based marks of the preparatory course only.
class TVorkursZeugnReport : public TVorstufZeugnReport {
    Q_OBJECT
public:
    TVorkursZeugnReport(const QSqlDatabase& db, std::function<bool(const QString&)> inFilter, int aktZP, bool ab2019,
                        QObject* owner = nullptr);
    void DruckeListe(int halbjahr, const QString& ortUndDatum, const QString& schuelerNr);

protected:
    QString schuelerSql() const override;
    QString klasseSql() const override;
    void drucken(int seiten) override;
};

} // namespace orvik
