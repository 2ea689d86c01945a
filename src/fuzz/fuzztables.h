#pragma once

#include "fuzzfile.h"
#include "platform/dataset/memorytable.h"
#include "platform/tables/codepage.h"
#include "platform/tables/tablereader.h"

#include <QtEndian>

#include <cstdint>

// Splits an input into a table file and the memo or blob file beside it:
// the first two bytes give the table file's length.
inline QString writeTablePair(FuzzFile& scratch, const uint8_t* data, size_t size, const QString& table,
                              const QString& beside)
{
    const size_t head = size < 2 ? 0 : qMin<size_t>(qFromLittleEndian<quint16>(data), size - 2);
    const uint8_t* rest = size < 2 ? data : data + 2;
    const QString dir = scratch.emptyFolder();
    const QString tablePath = dir + QLatin1Char('/') + table;
    for (const auto& [path, from, length] : {std::tuple{tablePath, rest, head},
                                             std::tuple{dir + QLatin1Char('/') + beside, rest + head,
                                                        size < 2 ? 0 : size - 2 - head}}) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(reinterpret_cast<const char*>(from), qsizetype(length));
    }
    return tablePath;
}

// Reads the table into a working copy; a refusal must say why.
template <class Reader>
void readTable(const QString& path, const orvik::Codepage& codepage)
{
    orvik::MemoryTable table;
    try {
        Reader(path, codepage).readInto(table);
    } catch (const orvik::TableReadError& e) {
        if (e.message().isEmpty())
            __builtin_trap();
    }
    (void)Reader::languagePosition(path);
}
