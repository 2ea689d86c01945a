#pragma once

#include "domain/abitypes.h"
#include "ui/kartei/farbdelegate.h"

#include <QGroupBox>

#include <optional>

class QCheckBox;
class QLabel;

namespace orvik {

class TAbiDBGrid;
class TKarteiNotenSeite;

// "Gesamtqualifikation nach § 15 Abs. 3 bzw. Abs. 6": the pupil's results
// per number of counted courses; a click on a row chooses that number.
class TKurseEingebrachtPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit TKurseEingebrachtPanel(TKarteiNotenSeite& seite, QWidget* parent = nullptr);

    TAbiDBGrid* Grid = nullptr;
    QCheckBox* AutomatischCB = nullptr; // "Bestes Ergebnis automatisch auswählen"
    QLabel* Hinweis = nullptr;

    // Visibility (only regulation 2016 with rows) and the column `Block3`.
    void aktualisieren(std::optional<GeltendeVOGO> vogo);
    // The row's number of counted courses becomes the pupil's choice.
    void ZeileGewaehlt(int row);
    // Moves the grid to the row of the pupil's `kurse_eingebracht`.
    void ZuKurseEingebracht();
    // Text colour of "Kursanzahl (Einbringung)" in row.
    QColor KursanzahlFarbe(int row);

private:
    int spalte(const char* feld) const;

    TKarteiNotenSeite& m_seite;
    int m_best = -1; // the pupil's highest Block1, read once per refresh
};

} // namespace orvik
