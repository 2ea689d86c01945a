#pragma once

#include "ui/kartei/farbdelegate.h"
#include "ui/kartei/karteinotenseite.h"

class QLabel;

namespace orvik {

class TAbiDBGrid;
class TDatensatzNavigator;
class TKarteiCheckBox;
class TKarteiEdit;

// The tab "Vorkurs": the pre-course class with its teacher, the grades of
// the pre-course subjects and the language-only obligation.
class TVorkursSeite : public TKarteiNotenSeite {
    Q_OBJECT
public:
    TVorkursSeite(TKarteiNotenKontext& kontext, QWidget* parent = nullptr);

    QString Titel() const override { return QStringLiteral("Vorkurs"); }
    void SeiteVerlassen() override { zelleBeenden(Grid); }

    // Hidden grade cells of the row the dataset stands on.
    static bool NoteVersteckt(const Dataset& d, const Field* f);
    TZellFarbe Zellfarbe(int row, int column);
    // Makes sure the pupil has the pre-course rows "DE", "EN" and "MA", in
    // this order, in one unit of work (nothing while only the language
    // obligation is to be met).
    static void PflichtfaecherAnlegen(TDM& dm);

    TKarteiEdit* KlasseEdit = nullptr;
    QLabel* KlassenLehrerLabel = nullptr;
    QLabel* KlassenLehrerNameLabel = nullptr;
    TAbiDBGrid* Grid = nullptr;
    TDatensatzNavigator* Navigator = nullptr;
    TKarteiCheckBox* NurSprachverpflichtungCB = nullptr;
};

} // namespace orvik
