#pragma once

#include "ui/kartei/farbdelegate.h"
#include "ui/kartei/karteinotenseite.h"

#include <QPoint>

#include <memory>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace orvik {

class SqlDataset;
class TAbiDBGrid;
class TBlockAblage;
class TFHRDM;
class TFHRKursListe;

// The tab "Fachhochschulreife": the result of the current pupil, the
// half-year grades with their use, placed one by one by drag and drop or
// searched for the best selection, and the grades of an earlier year group
// when the pupil repeats.
class TFHRSeite : public TKarteiNotenSeite {
    Q_OBJECT
public:
    TFHRSeite(TKarteiNotenKontext& kontext, QWidget* parent = nullptr);
    ~TFHRSeite() override;

    QString Titel() const override { return QStringLiteral("Fachhochschulreife"); }
    QString KurswahlFilter(const QString&) const override { return QStringLiteral("Elfer=false"); }
    void SchuelerGeaendert(const Field* field) override;
    void KurswahlGeaendert(const Field* field) override;
    void SeiteAktiviert() override;

    // The best selection over the three half-year pairs, written back.
    void Berechnen();
    // The current grade cell gets use u (0 none, 1 in the total, 2 outside)
    // and the selection as it stands is evaluated and written.
    void Ablegen(int einbringung);
    // Clears the stored selection.
    void Loeschen();
    void RueckgaengerdatenErzeugen();
    // Archive grid or the button, by the archived pupil.
    void AblageAnsichtAktualisieren();
    bool NoteVersteckt(const Dataset& d, int row, int halbjahr) const;
    TZellFarbe Zellfarbe(const Dataset& d, TAbiDBGrid* grid, int row, int column);

    QLabel* Block1Label;
    QLabel* Block2Label;
    QLabel* Block1Wert;
    QLabel* Block2Wert;
    QLabel* GesamtWert;
    QLabel* NoteWert;
    QLabel* StatusWert;
    QPlainTextEdit* FehlerMemo;
    QCheckBox* MintCB;
    QCheckBox* CertiLinguaCB;
    TAbiDBGrid* Grid;
    TAbiDBGrid* AblageGrid;
    QLabel* AblageLabel;
    QLabel* AblageJahrgangLabel;
    TBlockAblage* GesamtAblage;
    TBlockAblage* ZusaetzlichAblage;
    TBlockAblage* KeineAblage;
    QPushButton* BerechnenButton;
    QPushButton* LoeschenButton;
    QPushButton* RueckgaengerButton;
    QPushButton* HilfeButton;

    // The drag format of the archive grid, which no target takes.
    static const char* const AblageMimeFormat;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TFHRDM& fhr() const;
    bool mitAblage() const;
    void nachAenderung();
    void blockTexte();
    void ziehen(TAbiDBGrid* grid, const char* format);

    std::unique_ptr<SqlDataset> FAblageSLD;
    QPoint FDruck;
    TAbiDBGrid* FGedrueckt = nullptr;
};

} // namespace orvik
