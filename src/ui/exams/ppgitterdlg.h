#pragma once

#include "ui/exams/generalppdlg.h"
#include "ui/exams/ppgitterzelle.h"

#include <QList>
#include <QPair>
#include <QPointer>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QSlider;
class QStatusBar;

namespace orvik {

class TPPAblageZiel;
class TPPLehrer;
class TPPSchueler;
class TPPVerbund;
class TPPZiehGrid;
class TSearchEdit;

enum TGitterAnzeige : int { gaSchueler, gaLehrer };

// The plan grid "Plan-Übersicht": one column per day, one row per time and
// room; bundles are dropped into place, removed, locked and released, and
// preferences of places, a pupil and a teacher are set over the selection.
class TPPGitterDlg : public TGeneralPPDlg {
    Q_OBJECT
public:
    explicit TPPGitterDlg(TPPKopfDlg* kopf, QWidget* parent = nullptr);
    ~TPPGitterDlg() override;
    static QPointer<TPPGitterDlg>& FormVar();

    void UpdatePP() override;
    void UpdateGitterZeilen();
    // What cell (c, i) shows; c the day (0: row headings), i the row (0: day headings).
    TPPGitterZelle ZellenInhalt(int c, int i, bool ausgewaehlt = false) const;
    // The selected data cells as (day, row), columns left to right, rows top to bottom.
    QList<QPair<int, int>> AusgewaehlteZellen() const;

    // A bundle dropped on cell (c, i); the order dialog asks for pairs and triples.
    void VerbundAblegen(TPPVerbund* verbund, int c, int i);
    void ZellenDoppelklick(int c, int i);
    void LoeschenClick();
    void ArretierenClick(bool arretieren);
    void TagZeitRaumClick();
    // value Gesperrt blocks; kind 0 place, 1 pupil, 2 teacher
    void BeguenstigungSetzen(int art, qint32 wert);
    void SchuelerZusammenstellen();
    void LehrerZusammenstellen();
    void SchuelerHervorheben(TPPSchueler* s);
    void LehrerHervorheben(TPPLehrer* l);

    QList<QPair<int, int>> GitterZeilen;
    bool AllesGenutzte = false;
    TGitterAnzeige GitterAnzeige = gaSchueler;
    TPPVerbund* selectedverbund = nullptr;
    TPPSchueler* hervschueler = nullptr;
    TPPLehrer* hervlehrer = nullptr;

    QMenuBar* Menue;
    QAction* GesperrteZellenItem;
    QAction* PlatzBegItem;
    QAction* SchuelerBegItem;
    QAction* LehrerBegItem;
    QAction* NichtGesetztItem;
    QAction* LoeschenItem;
    QAction* ArretierenItem;
    QAction* LoesenItem;
    QAction* PlangroesseItem;
    QAction* TagZeitRaumItem;
    QAction* DruckenItem;
    QAction* HilfeItem;
    QAction* MehrfachSelektionItem;
    QMenu* GridPopup;
    TPPZiehGrid* Grid;
    QComboBox* GitterAnzeigeComboBox;
    QCheckBox* MehrfachSelektionCheckBox;
    QPushButton* AllesMarkierenButton;
    QPushButton* PrintFormButton;
    QPushButton* btnHelp;
    QStatusBar* InfoBar;
    QList<QLabel*> InfoPanels;

    // the three preference panels: place, pupil, teacher
    struct BegPanel {
        QGroupBox* panel = nullptr;
        QWidget* suche = nullptr;  // search mode (pupil and teacher)
        QWidget* beg = nullptr;
        QLabel* label = nullptr;
        QPushButton* ok = nullptr;
        QPushButton* sperren = nullptr;
        QPushButton* normal = nullptr;
        QSlider* trackbar = nullptr;
        QPushButton* zusammenstellen = nullptr;
        QPushButton* anderer = nullptr;
        TSearchEdit* sucheName = nullptr;
        TSearchEdit* sucheKennung = nullptr;
    };
    BegPanel Platz, Schueler, Lehrer;
    // drops on the pupil and teacher search panels
    TPPAblageZiel* SchuelerAblage = nullptr;
    TPPAblageZiel* LehrerAblage = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void baueMenue();
    BegPanel bauePanel(int art);
    void zelleGewaehlt(int c, int i);
    void zeigeBeguenstigung(int c, int i);
    void panelUmschalten(int art, bool an);
    void leereStatus();
    bool gewaehlteZelleEinzeln() const;
    bool hatBeg(int art) const;
    // (time, room) of row i; (0, 0) for the heading row
    QPair<int, int> zeile(int i) const;
    int m_klickC = -1, m_klickI = -1;
};

} // namespace orvik
