#pragma once

#include "ui/kartei/farbdelegate.h"
#include "ui/kartei/karteinotenseite.h"

#include <QList>

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace orvik {

class TAbiDBGrid;
class TDatensatzNavigator;
class TKarteiEdit;

// The tab "Kurswahlen": the pupil's course choices of one phase with their
// exam subjects, valences, hours, term paper and sport wishes or focus.
// Choices are placed in courses only through the planner model.
class TKurswahlenSeite : public TKarteiNotenSeite {
    Q_OBJECT
public:
    enum Phase { EPhase = 0, QPhase = 1 };

    TKurswahlenSeite(TKarteiNotenKontext& kontext, QWidget* parent = nullptr);

    QString Titel() const override { return QStringLiteral("Kurswahlen"); }
    QString KurswahlFilter(const QString&) const override;
    void SchuelerGeaendert(const Field* field) override;
    void KurswahlGeaendert(const Field* field) override;
    void SeiteAktiviert() override;
    void SeiteVerlassen() override;
    void ZeitpunktGeaendert() override;
    void KWAktualisiert() override { StundenZeigen(); }

    Phase AktPhase() const;
    void setPhase(Phase p);
    // The name of the course-type lookup ("KT2002Table", ...).
    QString TypLookup() const { return m_typLookup; }
    // The exam-subject labels and the info page by the regulation.
    void RegelungZeigen();
    void StundenZeigen();
    void ValenzenZeigen();
    TZellFarbe Zeilenfarbe(int row);
    // "Fachvorgaben eintragen", "zur Optimierung", a double click on the grid.
    void FachvorgabenEintragen();
    void ZurOptimierung();
    void AktWahlZurOptimierung();
    // Starts dragging the current choice; false without one.
    bool WahlZiehen();
    // The drop of a planner window's courses on the grid.
    bool AblageAnnehmen(const QObject* quelle) const;
    void Ablegen();
    // Places the current choice in the course of that abbreviation (none: off).
    void KursSetzen(const QString& kuerzel);

    QButtonGroup* PhaseKnoepfe = nullptr;
    TAbiDBGrid* Grid = nullptr;
    TDatensatzNavigator* Navigator = nullptr;
    QComboBox* TypAuswahl = nullptr;
    QList<QLabel*> PKTitel;
    QList<QLabel*> PKFach;
    QList<TKarteiEdit*> PVFach;
    QList<QLabel*> Stunden;
    TKarteiEdit* FArbeitThema = nullptr;
    TKarteiEdit* FacharbeitSem = nullptr;
    TKarteiEdit* FArbeitLeistung = nullptr;
    QStackedWidget* InfoSeiten = nullptr;
    QWidget* WahlInfoSeite = nullptr;
    QWidget* SchwerpunktSeite = nullptr;
    QList<QComboBox*> SA;
    QComboBox* SchwerpunktCB = nullptr;
    QPushButton* FachvorgabenButton = nullptr;
    QPushButton* OptimierungButton = nullptr;
    QPushButton* MusterButton = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void phaseGewechselt();
    void filterAnwenden();
    void typLookupWaehlen();
    void pkZeigen();
    void musterZeigen();
    void postenBeimWechsel(QObject* watched, bool rein);
    QWidget* rechtsBauen();
    QString m_typLookup;
    bool m_postet = false;
};

} // namespace orvik
