#pragma once

// The question of a pupil import when the pupil exists already: the found
// and the imported pupil side by side and five ways on. Escape and the
// system menu answer "Import Abbrechen"; there is no default button.

#include "exchange/kolvisread/leseoberflaeche.h"

#include <QDialog>

class QGridLayout;
class QLineEdit;
class QPushButton;

namespace orvik {

class TSchuelerVorhandenForm : public QDialog {
    Q_OBJECT
public:
    TSchuelerVorhandenForm(QWidget* owner, const TSchueler& ASchueler, const TXMLSchueler& AXMLSchueler);

    static TVorhandenBehandlung Execute(QWidget* owner, const TSchueler& ASchueler, const TXMLSchueler& AXMLSchueler);

    TVorhandenBehandlung Antwort() const { return FAntwort; }

    // Nachname, Rufname, IdentNummer, Geburtsdatum of each side.
    QLineEdit* edVorhanden[4];
    QLineEdit* edImport[4];
    QPushButton* btnUeberschreiben;
    QPushButton* btnNurJahrgangsdaten;
    QPushButton* btnNeuerSchueler;
    QPushButton* btnUeberspringen;
    QPushButton* btnAbbrechen;

protected:
    void reject() override;

private:
    QPushButton* knopf(QGridLayout* raster, int zeile, const QString& text, const QString& erklaerung,
                       TVorhandenBehandlung antwort);

    TVorhandenBehandlung FAntwort = vbAbort;
};

} // namespace orvik
