#pragma once

#include "ui/kartei/karteinotenseite.h"

class QComboBox;

namespace orvik {

class TAbiDBGrid;
class TDatensatzNavigator;
class TKarteiCheckBox;

// The tab "Sprachen": the pupil's foreign languages with their grades, the
// language obligations and the language levels already reached.
class TSprachenSeite : public TKarteiNotenSeite {
    Q_OBJECT
public:
    TSprachenSeite(TKarteiNotenKontext& kontext, QWidget* parent = nullptr);

    QString Titel() const override { return QStringLiteral("Sprachen"); }
    void SeiteVerlassen() override { zelleBeenden(Grid); }

    // Hidden grade cells of the row the dataset stands on, for the pupil's
    // grade of the introductory phase g and the school kind.
    static bool NoteVersteckt(const Dataset& d, const Field* f, int g, int schulart);
    // "Note Versetzung", "Note EPh.1", "Note EPh.2".
    void TitelSetzen();
    // The subject list of a row closed: English from grade 0 starts in 3.
    void FachListeGeschlossen();

    TAbiDBGrid* Grid = nullptr;
    TDatensatzNavigator* Navigator = nullptr;
    QComboBox* FachAuswahl = nullptr;
    TKarteiCheckBox* SprachVerpfErfCB = nullptr;
    TKarteiCheckBox* ImAuslandCB = nullptr;
    QComboBox* LatinumCB = nullptr;
    TKarteiCheckBox* GraecumCB = nullptr;
    TKarteiCheckBox* HebraicumCB = nullptr;
};

} // namespace orvik
