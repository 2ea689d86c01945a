#pragma once

// Saving and loading the course-group table as "dnoten.xml" in the
// year-group folder.

#include "platform/util/exception.h"

#include <QString>

#include <functional>

namespace orvik {

class MemoryTable;
class TXMLDnoten;

class EDNotenSyncException : public Exception
{
public:
    using Exception::Exception;
};

class EDNotenLoadXMLException : public Exception
{
public:
    using Exception::Exception;
};

inline constexpr const char* DNotenDateiName = "dnoten.xml";

class TDNoten
{
public:
    using Meldung = std::function<void(const QString&)>;

    // Writes the table to "dnoten.xml" in `verzeichnis` (made when missing)
    // through a temporary file; keeps the current row.
    static void Save(MemoryTable& tabelle, const QString& verzeichnis);
    // Fills the table from the file when it exists. An unsupported version is
    // reported through `meldeFehler` and leaves the table as it was; a broken
    // file raises EDNotenLoadXMLException, rows that cannot be read
    // EDNotenSyncException after the others are in.
    static void Load(MemoryTable& tabelle, const QString& verzeichnis, const Meldung& meldeFehler,
                     const QString& schemaDatei = QString());
    static bool IsVersionSupported(const QString& version);
    static void ReadGruppen(MemoryTable& tabelle, const TXMLDnoten& wurzel);
    static QString VersionsMeldung(const QString& version);
};

} // namespace orvik
