#pragma once

#include "ui/kartei/karteinotenseite.h"

#include <memory>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace orvik {

class TSchuelerStundenplanReport;

// The tab "Stundenplan": the current pupil's weekly timetable of one
// half-year, computed on request, and its printout.
class TStundenplanSeite : public TKarteiNotenSeite {
    Q_OBJECT
public:
    static const char* const HalbjahrTexte[6];

    TStundenplanSeite(TKarteiNotenKontext& kontext, QWidget* parent = nullptr);
    ~TStundenplanSeite() override;

    QString Titel() const override { return QStringLiteral("Stundenplan"); }
    void SchuelerGeaendert(const Field* field) override;
    void SeiteAktiviert() override {}
    void ZeitpunktGeaendert() override;

    // The chosen half-year (-1: none).
    int Halbjahr() const;
    void setHalbjahr(int index);
    // "&Stundenplan berechnen"; false when the query gave no row.
    bool Berechnen();
    // "&Drucken".
    void Drucken();
    TSchuelerStundenplanReport& Report();

    QGroupBox* HalbjahrGruppe = nullptr;
    QButtonGroup* HalbjahrKnoepfe = nullptr;
    QTableWidget* Grid = nullptr;
    QLabel* NichtDatiertLabel = nullptr;
    QLabel* NichtDatiertListe = nullptr;
    QPushButton* BerechnenButton = nullptr;
    QPushButton* DruckenButton = nullptr;

private:
    void zeigen(bool an);
    std::unique_ptr<TSchuelerStundenplanReport> m_report;
};

// "Schulbescheinigung drucken" for the current pupil.
void SchulbescheinigungDrucken(TKarteiNotenKontext& kontext);

} // namespace orvik
