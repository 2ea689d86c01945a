#pragma once

#include "ui/kartei/farbdelegate.h"
#include "ui/kartei/karteinotenseite.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace orvik {

class TAbiDBGrid;
class TDatensatzNavigator;
class TKarteiCheckBox;
class TKarteiEdit;

// The tab "EPhase": the class of the introductory phase with its teacher,
// the grades of the class teaching and of the courses, the sport
// certificates, the promotion and the days missed.
class TEPhaseSeite : public TKarteiNotenSeite {
    Q_OBJECT
public:
    TEPhaseSeite(TKarteiNotenKontext& kontext, QWidget* parent = nullptr);

    QString Titel() const override { return QStringLiteral("EPhase"); }
    QString KurswahlFilter(const QString&) const override { return QStringLiteral("Elfer=true"); }
    void SchuelerGeaendert(const Field* field) override;
    void SeiteAktiviert() override;
    void SeiteVerlassen() override;

    // Hidden grade cells of the row the dataset stands on.
    static bool KlassenNoteVersteckt(const Dataset& d, const Field* f);
    static bool KursNoteVersteckt(const Dataset& d, const Field* f);
    TZellFarbe Zellfarbe(TAbiDBGrid* grid, int row, int column);
    // "ändern": the main window's "Klassen-Lehrkraft festlegen".
    void KlassenLehrerAendern();
    // "als Muster für diese Klasse verwenden".
    void AlsMusterVerwenden();

    TKarteiEdit* KlasseEdit = nullptr;
    QLabel* KlassenLehrerLabel = nullptr;
    QLabel* KlassenLehrerNameLabel = nullptr;
    QPushButton* AendernButton = nullptr;
    TAbiDBGrid* KlassenGrid = nullptr;
    TDatensatzNavigator* KlassenNavigator = nullptr;
    QPushButton* MusterButton = nullptr;
    TAbiDBGrid* KursGrid = nullptr;
    TKarteiCheckBox* Attest1CB = nullptr;
    TKarteiCheckBox* Attest2CB = nullptr;
    QCheckBox* VersetztCB = nullptr;
    QWidget* FehlenPanel = nullptr;

private:
    void versetztFarbe();
    void aendernZustand();
};

} // namespace orvik
