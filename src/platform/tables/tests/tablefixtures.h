#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariant>

#include <vector>

namespace orvik::testing {

// Writes small foreign tables for tests and benchmarks with the same
// libraries the readers use; texts are given as the file's bytes.

// A dBase table with a memo file (dBase III blocks): fields NAME (C 20),
// ALTER (N 3), GEWICHT (F 8.2), AKTIV (L), GEBDAT (D), BEMERK (M);
// languageDriver is the header's byte 29. A null value writes an empty field.
struct DbfRow {
    QByteArray name;
    QVariant alter, gewicht, aktiv;
    QDate gebdat;
    QByteArray bemerk;
};
void writeDbf(const QString& path, const std::vector<DbfRow>& rows, int languageDriver);

// A dBase table of character fields only (names and widths).
void writeDbfText(const QString& path, const std::vector<std::pair<QByteArray, int>>& fields,
                  const std::vector<std::vector<QByteArray>>& rows, int languageDriver = 3);

// A Paradox table with a blob file: NAME (A 20), NR (long), BETRAG
// (number), GEBDAT (date), AKTIV (logical), NOTIZ (memo, 10 inline bytes).
struct PxRow {
    QByteArray name;
    int nr;
    double betrag;
    QDate gebdat;
    bool aktiv;
    QByteArray notiz;
};
void writeParadox(const QString& path, const std::vector<PxRow>& rows, int codepage);

// A dBase table (as writeDbf) of `records` records whose memo fields all
// name one memo of memoBytes bytes.
void writeDbfSharingOneMemo(const QString& path, int records, int memoBytes);

// Makes the block chain of a Paradox table of at least two data blocks loop:
// the second block leads back to the first.
void loopParadoxChain(const QString& path);

// A text file of the given bytes.
void writeBytes(const QString& path, const QByteArray& bytes);

} // namespace orvik::testing
