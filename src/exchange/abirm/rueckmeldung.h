#pragma once

// The Abitur return file "Rueckmld.xml": built from the statistics, the
// course-group table and the year group. It is not checked against the
// state's schema: counters are written as they come, a negative one too.

#include "platform/xml/xmldocument.h"

#include <QSqlDatabase>
#include <QString>

namespace orvik {

class MemoryTable;
class TAbiData;

inline constexpr const char* RueckmeldungDateiName = "Rueckmld.xml";

class TRueckmeldung
{
public:
    // "Gym", "FachGYM", "IGS", "KGS", "AbendGym", "Kolleg".
    static QString GetSchulartText(int schulart);
    // Qualifying candidates, best first (ties by surname, then first name).
    static QString BesteSchuelerSql();
    // Per BLLFach the number of pupils with a special learning achievement.
    static QString BesondereLLSql();
    // The birth year as the state's format writes it: 2000 to 2009 lowered by ten, two digits.
    static int JahrgangImFormat(int geburtsjahr);

    // Builds the whole document.
    static void Erzeuge(XmlDocument& doc, const TAbiData& daten, MemoryTable& gruppen, const QSqlDatabase& db,
                        const QString& schulnummer, int schulart);
    // Writes the document for its owner only through a temporary file; on
    // any failure `datei` stays as it was.
    static void Speichere(const XmlDocument& doc, const QString& datei);
};

} // namespace orvik
