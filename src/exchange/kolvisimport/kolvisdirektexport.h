#pragma once

#include <QString>

namespace orvik {

// The direct import's export: the pupils of the administration database
// with a normal year record in one of the year levels, in a division whose
// school form has one of the codes (both lists "(n,n,...)", read as bound
// numbers), written to the file with progress and validation.
void KolvisDirektExport(const QString& kennzahlen, const QString& jahrgangsstufen, const QString& datei);

} // namespace orvik
