#pragma once

#include "ui/kartei/farbdelegate.h"
#include "ui/kartei/karteinotenseite.h"

#include <QList>

class QCheckBox;
class QLabel;
class QPushButton;

namespace orvik {

class TAbiDBGrid;
class TBlockAblage;
class TDatensatzNavigator;
class TKurseEingebrachtPanel;

// The tab "Semesternoten": the grades of the qualification phase per
// course choice and half-year, the block distribution by drag and drop,
// the valence optimisation and the counted-course panel.
class TSemesternotenSeite : public TKarteiNotenSeite {
    Q_OBJECT
public:
    TSemesternotenSeite(TKarteiNotenKontext& kontext, QWidget* parent = nullptr);

    QString Titel() const override { return QStringLiteral("Semesternoten"); }
    void SchuelerGeaendert(const Field* field) override;
    void KurswahlGeaendert(const Field* field) override;
    void SeiteAktiviert() override;
    void SeiteVerlassen() override;
    void ZeitpunktGeaendert() override;

    // Repaints the grade grid (the menu's toggles of the two boxes).
    void InvalidateSemNotenGrid();
    // The block-distribution mode beside the panels.
    void BlockModusZeigen();
    // A grade dropped on the panel of mask: the current half-year column
    // gets the mask, the distribution becomes manual.
    void BlockAblegen(int maske);
    void ValenzenOptimierung();

    // Whether the grade cell of half-year h (1..4) in row applies.
    bool NoteVersteckt(int row, int halbjahr);
    // Colours of a grade-grid cell as drawn.
    TZellFarbe Zellfarbe(int row, int column);
    int Spalte(const QString& feld) const;

    QLabel* BerechnungLabel = nullptr;
    QLabel* PruefungsfaecherLabel = nullptr;
    TAbiDBGrid* Grid = nullptr;
    TDatensatzNavigator* Navigator = nullptr;
    QList<TBlockAblage*> Ablagen; // Block I, II, III, I+III, II+III, (nicht eingebracht)
    QCheckBox* BlockverteilungCB = nullptr;
    QLabel* BlockModusLabel = nullptr;
    QLabel* ZiehenHinweis = nullptr;
    QCheckBox* UnterkurseRotCB = nullptr;
    QCheckBox* BlockverteilungGelbCB = nullptr;
    QPushButton* ValenzenButton = nullptr;
    QPushButton* HilfeButton = nullptr;
    QList<QCheckBox*> SportAttestCB;
    TKurseEingebrachtPanel* KurseEingebracht = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void regelungZeigen();
    void pruefungsfaecherZeigen();
    void ziehenBeginnen();
    TBlockAblage* ablage(int maske) const;

    QPoint m_druck;
    bool m_gedrueckt = false;
};

} // namespace orvik
