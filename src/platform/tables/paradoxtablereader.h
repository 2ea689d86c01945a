#pragma once

#include "platform/tables/tablereader.h"

#include <QString>

namespace orvik {

class Codepage;

// A Paradox table through pxlib, its memo and binary fields from the blob
// file (.mb) beside it. Texts are decoded with the given code page.
class ParadoxTableReader : public TableReader {
public:
    ParadoxTableReader(const QString& path, const Codepage& codepage);
    void readInto(MemoryTable& table) override;

    // The position in the Paradox list of character sets that the file's
    // DOS code page names (0 ANSI, 1 437, 2 850); 0 for any other.
    static int languagePosition(const QString& path);

private:
    QString m_path;
    const Codepage& m_codepage;
};

} // namespace orvik
