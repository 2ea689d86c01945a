#pragma once

// Finds a catalogue entry named in an exchange file in the model's cached
// list and, as the caller chooses, leaves the reference empty, creates the
// entry silently or asks first. A created entry is saved at once.

#include "platform/util/exception.h"

#include <QString>

namespace orvik {

class TBezeichnung;
class TBezeichnungenListe;
class TLehrmittelausleihe;
class TLehrmittelausleihenListe;
class tNachbarschule;
class TNachbarschulenListe;
class TOrt;
class TOrteListe;
class TSchulform;
class TSchulformenListe;
class TXMLKennzahltext;
class TXMLSchulform;
class tXMLNachbarSchule;

enum TNotFoundOptions { nfoIgnore = 0, nfoCreate = 1, nfoAskUser = 2, nfoAskWithNoToAll = 3 };

// The answer No to all.
class EDontAskAgain : public Exception {
public:
    EDontAskAgain() : Exception(QString()) {}
};

class TListFinder {
public:
    static TBezeichnung* Find(const QString& Kennzahl, const QString& Bezeichnung, TBezeichnungenListe& AListe,
                              bool IgnoreCase, TNotFoundOptions Options);
    static TSchulform* Find(const TXMLSchulform& AXMLSchulform, TSchulformenListe& AListe, bool IgnoreCase,
                            TNotFoundOptions Options);
    static TLehrmittelausleihe* Find(const QString& Bezeichnung, TLehrmittelausleihenListe& AListe, bool IgnoreCase,
                                     TNotFoundOptions Options);
    static tNachbarschule* Find(const tXMLNachbarSchule& AXMLNachbarschule, TNachbarschulenListe& AListe,
                                bool IgnoreCase, TNotFoundOptions Options);
    static TOrt* Find(const QString& PLZ, const QString& Name, const QString& Ortsteil, const QString& Landkreis,
                      TOrteListe& AListe, bool IgnoreCase, TNotFoundOptions Options);
    static TBezeichnung* Find(const TXMLKennzahltext& AXMLKennzahltext, TBezeichnungenListe& AListe,
                              bool IgnoreCase, TNotFoundOptions Options);

    // Each true for Yes; No to all raises EDontAskAgain.
    static bool ConfirmCreate(const TBezeichnungenListe& AListe, const QString& Kennzahl, bool AllowNoToAll,
                              const QString& Bezeichnung);
    static bool ConfirmCreate(const QString& AArtname, const QString& Bezeichnung);
    static bool ConfirmCreate(const QString& PLZ, const QString& Name, const QString& Landkreis,
                              const QString& Ortsteil);

    // The kind named in the generic question: the class name without its
    // first character and without everything from "List" on.
    static QString Artname(const TBezeichnungenListe& AListe);
    // The comparison of the finders.
    static bool Gleich(const QString& a, const QString& b, bool IgnoreCase);
};

} // namespace orvik
