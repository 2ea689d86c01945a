#pragma once

// The exchange file of the pupil import: where the direct and the CSV
// import write it, loading it with validation and binding, the version
// check, and the dialog's messages about it.

#include "exchange/kolvisimport/telxschuelertreeitem.h"
#include "exchange/kolvisxml.h"

#include <memory>
#include <vector>

namespace orvik {

class EValidateXMLError;

// "KolvisSchuelerExport.xml" in the user's private folder (mode 700),
// never in the shared program folder: it holds every chosen pupil.
QString KolvisImportDateiPfad();
// Overwrites and deletes that file; a missing file is no error.
void KolvisImportDateiLoeschen();

class TKolViSImportDokument
{
public:
    static bool VersionAkzeptiert(const QString& version);
    static QString VersionsMeldung(const QString& version);
    static QString ValidierungsMeldung(const EValidateXMLError& e);
    static QString SchreibFehlerMeldung();

    // Releases what was loaded.
    void Leeren();
    // Loads the file with validation against the schema and binds its root
    // for import; EValidateXMLError when the file is not valid.
    void Lade(const QString& fileName, const QString& schemaFile);
    // Drops the bound root (the tree stays empty).
    void RootFreigeben() { m_root = TXMLKolViS(); }
    bool geladen() const { return !m_root.isNull(); }
    const TXMLKolViS& Root() const { return m_root; }

    // One item per pupil element, in document order.
    std::vector<std::unique_ptr<TElXSchuelerTreeItem>> Eintraege() const;

private:
    XmlDocument m_doc;
    TXMLKolViS m_root;
};

} // namespace orvik
