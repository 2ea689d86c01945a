/*
 * Manages the import file from its fixed path to the list of pupil entries. Lade validates the
 * file, binds its root element and leaves both in the object; Eintraege then builds the tree items
 * from that root. The write error message and the deletion use the same path function, so they
 * refer to the same file.
 */
#include "exchange/kolvisimport/kolvisimportdatei.h"

#include "platform/files/filehelpers.h"
#include "platform/util/privatefolder.h"
#include "platform/xml/validatexml.h"
#include "platform/xml/validatexmlerror.h"

#include <QDir>

namespace orvik {

QString KolvisImportDateiPfad()
{
    return QDir(PrivateFolder::path()).filePath(QStringLiteral("KolvisSchuelerExport.xml"));
}

void KolvisImportDateiLoeschen()
{
    SecureDeleteFile(KolvisImportDateiPfad(), 1);
}

// Only an exact match counts: "1.4" is not in the list, and neither "1" nor " 1.0" is taken for
// "1.0".
bool TKolViSImportDokument::VersionAkzeptiert(const QString& version)
{
    static const QStringList versionen{QStringLiteral("0.9"), QStringLiteral("1.0"), QStringLiteral("1.1"),
                                       QStringLiteral("1.2"), QStringLiteral("1.3"), QStringLiteral("1.5")};
    return versionen.contains(version, Qt::CaseSensitive);
}

QString TKolViSImportDokument::VersionsMeldung(const QString& version)
{
    return QStringLiteral("Die Version der Import-Datei wird nicht unterstützt (Version %1).\r"
                          "Möglicherweise verwenden Sie nicht die aktuelle Version von KolViS.")
        .arg(version);
}

// The parts are joined by concatenation, so a "%1" inside the quoted source text stays as it is.
QString TKolViSImportDokument::ValidierungsMeldung(const EValidateXMLError& e)
{
    return QStringLiteral("Beim Einlesen der XML-Datei ist ein Fehler aufgetreten.\rEntweder ist die Datei beschädigt, "
                          "oder Sie verwenden möglicherweise nicht die aktuelle Version von KolViS.\r\rDatei:\t")
        + e.URL() + QStringLiteral("\rZeile:\t") + QString::number(e.Line()) + QStringLiteral("\rSpalte:\t")
        + QString::number(e.LinePos()) + QStringLiteral("\rText:\t") + e.SrcText() + QStringLiteral("\rGrund:\t")
        + e.Reason();
}

QString TKolViSImportDokument::SchreibFehlerMeldung()
{
    return QStringLiteral("Es ist ein Fehler beim Erstellen der temporären KolViS Importdatei aufgetreten. "
                          "Bitte überprüfen Sie die Schreibrechte für folgende Datei:")
        + KolvisImportDateiPfad();
}

void TKolViSImportDokument::Leeren()
{
    m_root = TXMLKolViS();
    m_doc.clear();
}

// Clearing first means that a failed validation leaves no root of an earlier file behind: the
// exception passes through and geladen() is false.
void TKolViSImportDokument::Lade(const QString& fileName, const QString& schemaFile)
{
    Leeren();
    ValidateXMLAgainstSchema(m_doc, fileName, schemaFile);
    // Import code tests optional elements with isNull, so merely reading one must not create it in
    // the document.
    m_doc.setCreateNodesOnAccess(false);
    m_root = Getkolvis(m_doc, KolvisVariant::Import);
}

// Without a bound root the result is empty. The caller owns the items.
std::vector<std::unique_ptr<TElXSchuelerTreeItem>> TKolViSImportDokument::Eintraege() const
{
    std::vector<std::unique_ptr<TElXSchuelerTreeItem>> items;
    if (m_root.isNull())
        return items;
    // walk the siblings: Items(i) would search from the first each time
    const TXMLKolViS& r = m_root;
    const int n = r.Count();
    items.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        items.push_back(std::make_unique<TElXSchuelerTreeItem>(r.Items(i)));
    return items;
}

} // namespace orvik
