#pragma once

#include "ui/kartei/karteiseite.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace orvik {

class TDM;
class TKarteiCheckBox;
class TKarteiComboBox;
class TKarteiEdit;
class TKarteiRadioGruppe;
class TSchuelerListeGitter;

// The tab "Allgemein 1": names, birth, address, regulation and course
// length of the pupil, with the list of all pupils beside them.
class TAllgemein1Seite : public TKarteiSeite {
    Q_OBJECT
public:
    TAllgemein1Seite(TDM& dm, QWidget* parent = nullptr);
    QString Titel() const override { return QStringLiteral("Allgemein 1"); }
    void SchuelerGeaendert(const Field* field) override;

    // Stores the legend state and repaints the list.
    void LegendeGeaendert();
    // Rebuilds the list of the regulation drop-down.
    void VOGOListeAufbauen();
    // Shows or hides the filter label and places the list below it.
    void FilterLabel();
    // The card closes: the list leaves its data source.
    void Trennen();

    TSchuelerListeGitter* gridSchuelerListe = nullptr;
    QLabel* lblSchuelerFilter = nullptr;
    QGroupBox* SchuelerLegende = nullptr;
    QLabel* lblLegendeRot = nullptr;
    QLabel* lblLegendeBlau = nullptr;
    QLabel* lblLegendeOrange = nullptr;
    TKarteiComboBox* cbVOGO = nullptr;
    TKarteiRadioGruppe* rgBildungsgang = nullptr;
    TKarteiEdit* edGeschlecht = nullptr;
    QPushButton* btnMail = nullptr;
    QPushButton* btnSchulbescheinigung = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void vogoSteuerung();
    void listeAnordnen();

    TDM& FDM;
    QWidget* m_listenFeld = nullptr;
};

} // namespace orvik
