#pragma once

// The version check of an exchange file being read, shared by the
// exchange mapper and the CSV import's writer; they differ only in the
// wording of the message for a file of a newer program.

#include <QString>

namespace orvik {

enum class TKolvisVersionsMeldung { Mapper, CsvImport };

// True for "0.9" to "1.5" (exactly); otherwise an error box and false.
bool KolvisVersionPruefen(const QString& version, const QString& programmversion, TKolvisVersionsMeldung art);
bool KolvisVersionAkzeptiert(const QString& version);
QString KolvisVersionsFehlertext(const QString& version, const QString& programmversion, TKolvisVersionsMeldung art);

} // namespace orvik
