#pragma once

#include "domain/kolvistypes.h"

#include <QSet>
#include <QString>

namespace orvik {

enum TWochentag : int { wtKein, wtMo, wtDi, wtMi, wtDo, wtFr, wtSa, wtSo };
// Course values that a save passes on to the enrolments.
enum TUpdateSchuelerBelegungSpalte : int { usbsNiveau, usbsArt, usbsTyp };
using TUpdateSchuelerBelegungSpalten = QSet<TUpdateSchuelerBelegungSpalte>;

// Ordinals above 5 raise ERangeError.
TKursNiveau PruefeKursNiveau(int v);
TBelegungsArt PruefeBelegungsArt(int v);
// "gnd.", "erh.", "G-Kurs", "E-Kurs", "Z-Kurs", "-".
QString NiveauKurz(TKursNiveau n);
// To the newer level names or back; an undetermined level stays.
TKursNiveau KursNiveauKonvertiert(TKursNiveau n, bool neu);

} // namespace orvik
