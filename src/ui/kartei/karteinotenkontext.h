#pragma once

#include "domain/abitypes.h"

#include <QColor>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace orvik {

class TDM;

// What the grade and Abitur pages of the record card ask of the card and
// of the program. The card implements it (the pages find it among their
// parent widgets); without one the pages use the program's data modules.
class TKarteiNotenKontext {
public:
    virtual ~TKarteiNotenKontext() = default;

    virtual TDM& dm();
    // Current time point and half-year of the check driver.
    virtual ZeitPunkte AktZP();
    virtual AktSemester AktSem();
    // The check of one pupil at the current time point.
    virtual void EinSchuelerCheck(const QString& schuelerNr, bool valenzOptimierung, int kurseEinzubringen);
    // Abbreviations of the subjects of category Sport.
    virtual QStringList SportKuerzel();
    virtual int Schulart();
    // The user's colour of an exam-subject kind; invalid: the control's own.
    virtual QColor Farbe(TAbiColors rolle, TAbiColorKind art);
    // A warning with Yes, No and Cancel, No as default.
    virtual QMessageBox::StandardButton Frage(QWidget* parent, const QString& text);
    // The lookup "Zeugnisbemerkungen": the chosen remark's `Eintrag`.
    virtual std::optional<QString> ZeugnisBemerkungWaehlen(QWidget* parent);
    virtual void Hilfe(const QString& datei, int thema);

    // The kontext of the card that holds w, else the program's.
    static TKarteiNotenKontext& von(QWidget* w);
};

} // namespace orvik
