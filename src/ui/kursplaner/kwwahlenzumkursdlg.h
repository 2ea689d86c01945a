#pragma once

#include "ui/kursplaner/kwteilndlg.h"

namespace orvik {

// "passende Kurswahlen": every choice compatible with the course; the ones
// the course can be set on now are in setzbarList. Bold rows have the
// course, maroon rows cannot take it now.
class TKWWahlenZumKursDlg : public TKWTeilnDlg {
    Q_OBJECT
public:
    TKWWahlenZumKursDlg(TDM& dm, TKWKurs* kurs, QWidget* parent = nullptr);

    void FillWahlListe() override;
    // Takes the course off a choice that has it, sets it on a settable one.
    void ShowWahl(TKWKursWahl* w) override;

    std::vector<TKWKursWahl*> setzbarList;

protected:
    void ZeileGestalten(int row, TKWKursWahl* w) override;
};

} // namespace orvik
