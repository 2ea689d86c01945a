#pragma once

class QWidget;

namespace orvik {

// The main-menu entries "SibWin-Daten importieren..." and "Abgleich der
// Personaldaten mit Sibank für Windows".
void RegistriereSibankImport();
// The language import from SIBANK, which no menu entry opens.
void SibWinSprachenImportOeffnen(QWidget* owner);

} // namespace orvik
