#pragma once

#include "ui/kartei/karteinotenseite.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace orvik {

class TDBSetCheckBox;

// The tab "Abiturdaten": blocks, total and average, further
// qualifications, the certificate remarks with their picker, the frozen,
// admitted and complete flags and the fulfilled Abitur conditions.
class TAbiturdatenSeite : public TKarteiNotenSeite {
    Q_OBJECT
public:
    static const char* const DatenStarrFrage;

    TAbiturdatenSeite(TKarteiNotenKontext& kontext, QWidget* parent = nullptr);

    QString Titel() const override { return QStringLiteral("Abiturdaten"); }
    void SchuelerGeaendert(const Field* field) override;
    void ZeitpunktGeaendert() override;

    // "Daten starr" clicked into the state checked.
    void DatenStarrGeklickt(bool checked);
    // "...": a remark of the picker at the caret of "Zusätzliche Bemerkungen:".
    void BemerkungEinfuegen();

    // Rows of label and control, shown and hidden together.
    QWidget* Block1Zeile = nullptr;
    QWidget* Block2Zeile = nullptr;
    QWidget* Block3Zeile = nullptr;
    QWidget* GesamtZeile = nullptr;
    QWidget* DurchschnittZeile = nullptr;
    QWidget* KurseEingebrachtZeile = nullptr;
    QWidget* ZeugnisDatumZeile = nullptr;
    QGroupBox* WeitereAbschluesse = nullptr;
    QLineEdit* Block1 = nullptr;
    QLineEdit* Block2 = nullptr;
    QLineEdit* Block3 = nullptr;
    QLineEdit* GesamtPunkte = nullptr;
    QLineEdit* Durchschnitt = nullptr;
    QLabel* KurseEingebrachtLabel = nullptr;
    QComboBox* Latinum = nullptr;
    QCheckBox* Graecum = nullptr;
    QCheckBox* Hebraicum = nullptr;
    QWidget* BemerkungenBereich = nullptr;
    QPlainTextEdit* AbiZeugnisBemerkungen = nullptr;
    QPlainTextEdit* AbiZusatzBemerkungen = nullptr;
    QPushButton* BemerkungButton = nullptr;
    QCheckBox* DatenStarr = nullptr;
    QCheckBox* Zugelassen = nullptr;
    QCheckBox* DatenKomplett = nullptr;
    QLineEdit* ZeugnisDatum = nullptr;
    QGroupBox* ErfuellteBedingungen = nullptr;
    QList<TDBSetCheckBox*> Bedingungen; // bit values 1, 2, 4

private:
    QWidget* zeile(const QString& titel, QWidget* control);
    void datenStarrLesen();
    void sichtbarkeit();
};

} // namespace orvik
