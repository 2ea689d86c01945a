#pragma once

#include "platform/tables/tablereader.h"

#include <QString>

namespace orvik {

class Codepage;

// A dBase table through shapelib's DBF functions, its memo fields through
// MemoFile: character, numeric, float, logical, date and memo fields;
// deleted records are left out. Texts are decoded with the given code page.
class DbfTableReader : public TableReader {
public:
    DbfTableReader(const QString& path, const Codepage& codepage);
    void readInto(MemoryTable& table) override;

    // The position in the dBase list of character sets that the file's
    // language-driver byte names (0 Windows ANSI, 1 DOS 437, 2 DOS 850);
    // 0 when the byte names none of them.
    static int languagePosition(const QString& path);
    // The header's language-driver byte, or -1 when the file has no header.
    static int languageDriver(const QString& path);
    // Whether the file starts with a plausible dBase header (version byte,
    // header and record lengths that fit the file).
    static bool looksLikeDbase(const QString& path);

private:
    QString m_path;
    const Codepage& m_codepage;
};

} // namespace orvik
