#pragma once

// The question of a pupil import when a year-data record of the file
// exists already: four ways on; closing the window passes the record over.

#include "exchange/kolvisread/leseoberflaeche.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace orvik {

class TJahrgangsdatenVorhandenForm : public QDialog {
    Q_OBJECT
public:
    TJahrgangsdatenVorhandenForm(QWidget* owner, const TJahrgangsdaten& AJahrgangsdaten);

    static TJahrgangsdatenBehandlung Execute(QWidget* owner, const TJahrgangsdaten& AJahrgangsdaten);

    TJahrgangsdatenBehandlung Antwort() const { return FAntwort; }

    QLineEdit* edSchueler;
    QLineEdit* edSchule;
    QLineEdit* edSchulgliederung;
    QLineEdit* edKlasse;
    QPushButton* btnUebergehen;
    QPushButton* btnZusaetzlich;
    QPushButton* btnUeberschreiben;
    QPushButton* btnBelegungen;

protected:
    void reject() override;

private:
    TJahrgangsdatenBehandlung FAntwort = jdUeberspringen;
};

} // namespace orvik
