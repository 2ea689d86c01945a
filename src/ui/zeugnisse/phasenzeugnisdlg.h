/*
 * Declares five print dialogs that share one frame, TZeugnisDruckDlg. The frame owns the buttons
 * and the report click; each dialog here adds its own fields and overrides Drucke() to produce its
 * report. Control therefore runs from the frame's ReportBitBtn1Click() into the derived Drucke().
 * Each dialog also holds a TSchuelerAuswahl that tells whether one pupil or all pupils are meant.
 */
#pragma once

#include "ui/zeugnisse/zeugnisdruckbasis.h"

#include <memory>

class QCheckBox;
class QLineEdit;

namespace orvik {

class TFehlerSammler;

// Semester index 0-3 that the qualification-phase dialogs preselect at the
// time point.
int SemesterVorgabe(int aktZP);

// "Zeugnis-Vorentwurf / Meldung zum Abitur".
class TZeugnEntwurfDlg : public TZeugnisDruckDlg {
    Q_OBJECT
public:
    TZeugnEntwurfDlg(TGlobalDM& global, Dataset* schueler, QWidget* parent = nullptr);
    std::unique_ptr<TSchuelerAuswahl> Auswahl;

protected:
    // Runs inside the frame's click handler while the wait label is visible. An Exception thrown
    // here ends up in the frame's error box, so an override can simply let it pass.
    void Drucke() override;
};

// "Vorkurszeugnis drucken".
class TVorkursZeugnisDlg : public TZeugnisDruckDlg {
    Q_OBJECT
public:
    TVorkursZeugnisDlg(TGlobalDM& global, Dataset* schueler, int aktZP, QWidget* parent = nullptr);
    TRadioGruppe* SemesterRG;
    QLineEdit* OrtUndDatumEdit;
    // Owned by the dialog through the pointer, whereas the raw widget pointers beside it follow
    // Qt's parent ownership.
    std::unique_ptr<TSchuelerAuswahl> Auswahl;

protected:
    void Drucke() override;

private:
    int m_aktZP;
};

// "Studienbuchseiten drucken" (introductory phase).
class TStudiBuchDlg : public TZeugnisDruckDlg {
    Q_OBJECT
public:
    TStudiBuchDlg(TGlobalDM& global, Dataset* schueler, int aktZP, QWidget* parent = nullptr);
    TRadioGruppe *SemesterRG, *Sortiert, *rgZeugnisart;
    std::unique_ptr<TSchuelerAuswahl> Auswahl;
    QCheckBox* Verfuegung;
    QLineEdit* OrtUndDatumEdit;

protected:
    void Drucke() override;

private:
    int m_aktZP;
};

// "Semesterzeugnis drucken" (qualification-phase study book).
class TSemZeugnisDlg : public TZeugnisDruckDlg {
    Q_OBJECT
public:
    TSemZeugnisDlg(TGlobalDM& global, Dataset* schueler, int aktZP, QWidget* parent = nullptr);
    TRadioGruppe *SemesterRG, *SortRG;
    std::unique_ptr<TSchuelerAuswahl> Auswahl;
    QLineEdit* OrtUndDatumEdit;

protected:
    void Drucke() override;
    void SemesterGewechselt();
};

// "Abgangszeugnis QPhase".
class TQPhAbgZeugnDlg : public TZeugnisDruckDlg {
    Q_OBJECT
public:
    TQPhAbgZeugnDlg(TGlobalDM& global, Dataset* schueler, int aktZP, QWidget* parent = nullptr);
    TRadioGruppe *SemesterRG, *Sortiert;
    std::unique_ptr<TSchuelerAuswahl> Auswahl;
    QCheckBox* Verfuegung;
    QLineEdit* OrtUndDatumEdit;

protected:
    void Drucke() override;

private:
    int m_aktZP;
};

} // namespace orvik
