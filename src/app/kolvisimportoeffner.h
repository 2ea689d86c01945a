#pragma once

class QWidget;
class QString;

namespace orvik {

// The main-menu entry "KolViS Import".
void RegistriereKolvisImport();
// The road of the CSV import: the import dialog on the exchange file the
// CSV window wrote, captioned "Schülerkartei-Import", shown modally.
void KolvisImportNachCSV(QWidget* owner, const QString& datei);

} // namespace orvik
