#pragma once

// Writes the pupils of a CSV import into one exchange file, plain or packed
// into a zip archive with an optional password.

#include "exchange/txmlkolvis.h"

#include <QString>

namespace orvik {

class TCSVSchuelerObjekte;


class ICSVXMLOberflaeche {
public:
    enum TPasswortAntwort { paPasswort, paKeinPasswort, paAbbruch };
    virtual ~ICSVXMLOberflaeche() = default;
    // The zip password dialog with the title word "Schülerexport".
    virtual TPasswortAntwort Passwort(QString& passwort) = 0;
    virtual void Information(const QString& text) = 0;
    virtual void Fehler(const QString& text) = 0;
};

class TCSVXMLMapper {
public:
    // Filter index 1 packs into a zip archive, any other writes plain XML.
    // Nothing happens for an empty list. A failure shows the error box and
    // leaves no file of ours; returns whether the file was written.
    static bool DoWrite(TCSVSchuelerObjekte& schueler, const QString& fileName, int filterIndex, bool silent,
                        ICSVXMLOberflaeche& ui);
    // The exchange file; strMessage receives the closing message. Raises.
    static void Write(TCSVSchuelerObjekte& schueler, const QString& fileName, QString& strMessage);
    // One pupil element per pupil, with the progress window for more than one.
    static void ObjToXML(const TXMLKolViS& root, TCSVSchuelerObjekte& schueler);
    // Major.minor of "KolViS.exe" beside the program, else of this program.
    static QString ProgrammVersion();
};

} // namespace orvik
