#pragma once

class QWidget;
class QString;

namespace orvik {

// The main-menu entry "KolViS Import".
void RegistriereKolvisImport();
// The road of the CSV import: the import dialog on the exchange file the
// CSV window wrote, captioned "Schülerkartei-Import", shown modally.
void KolvisImportNachCSV(QWidget* owner, const QString& datei);
// The catalogue buttons of the import dialogs: 0 nations, 1 religions
// (closed when open, then shown modally), 2 subjects.
void ImportKatalogBearbeiten(QWidget* owner, int katalog);

} // namespace orvik
