#pragma once

#include "ui/kartei/farbdelegate.h"
#include "ui/kartei/karteinotenseite.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace orvik {

class TAbiDBGrid;
class TSportPanel;

// The tab "Prüfungsfachleistungen": the pupil's exam subjects with their
// written and oral results, the exam groups and the sport panel.
class TPruefungsfachSeite : public TKarteiNotenSeite {
    Q_OBJECT
public:
    static const char* const NeuAufbauenFrage;

    TPruefungsfachSeite(TKarteiNotenKontext& kontext, QWidget* parent = nullptr);

    QString Titel() const override { return QStringLiteral("Prüfungsfachleistungen"); }
    void SchuelerGeaendert(const Field* field) override;
    void SeiteAktiviert() override;
    void SeiteVerlassen() override;
    void ZeitpunktGeaendert() override;
    void NavigatorGeklickt() override;

    void PruefungsgruppenSetzen();
    void EintraegeNeuAufbauen();
    void SportpanelEinblenden();
    void SportpanelAktualisieren();

    // Whether the cell of field in row does not apply to the row's kind.
    bool ZelleVersteckt(int row, const QString& feld);
    TZellFarbe Zellfarbe(int row, int column);
    int Spalte(const QString& feld) const;
    // The title of `Mehrfach` as the regulation table gives it ("~": new line).
    QString MehrfachTitel() const { return m_mehrfachTitel; }

    TAbiDBGrid* Grid = nullptr;
    QPushButton* PGRButton = nullptr;
    QPushButton* NeuAufbauenButton = nullptr;
    QCheckBox* FarbigeTabelleCB = nullptr;
    QPushButton* SportpanelButton = nullptr;
    TSportPanel* SportPanel = nullptr;
    QComboBox* PGRAuswahl = nullptr;
    QComboBox* MdlArtAuswahl = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pgrListeFuellen();
    void regelungZeigen();

    bool FSportPanelVisible = false;
    QString m_mehrfachTitel;
};

} // namespace orvik
