/*
 * Exports pupils as an XML exchange file, either plain or packed into a zip archive. DoWrite
 * controls the run: Write builds and saves the document, ObjToXML adds the pupils, and the
 * finished file is renamed to its target at the end. For an archive the XML is first written
 * beside the target, packed and then deleted. The steps below DoWrite report failures by
 * exceptions, which it turns into an error box after removing the working files.
 */
#include "exchange/csvimport/csvxmlmapper.h"

#include "data/backupdatenmodul.h"
#include "datamodel/applicationdata.h"
#include "exchange/csvimport/csvschueler.h"
#include "exchange/kolvisexport/exportoberflaeche.h"
#include "exchange/kolvisexport/schuelerxmlmapper.h"
#include "exchange/kolvisxml.h"
#include "platform/files/filehelpers.h"
#include "platform/settings/options.h"
#include "platform/settings/versionstrings.h"
#include "platform/util/exception.h"
#include "platform/xml/xmlerror.h"
#include "platform/util/privatefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace orvik {

namespace {

// A free name beside the target, for writing before the rename.
QString temporaerBeside(const QString& ziel)
{
    // The name extends the target's own path, so both lie in the same folder and the later rename
    // need not move data between drives.
    QTemporaryFile f(ziel + QStringLiteral(".XXXXXX"));
    // The empty file has to outlive this object to keep the name reserved; from here on the caller
    // must rename or delete it.
    f.setAutoRemove(false);
    if (!f.open())
        throw Exception(QStringLiteral("Die Datei \"%1\" kann nicht angelegt werden: %2").arg(ziel, f.errorString()));
    return f.fileName();
}

// QFile::rename does not overwrite an existing file, so the old target has to go first.
void ersetze(const QString& temp, const QString& ziel)
{
    if (QFile::exists(ziel) && !QFile::remove(ziel))
        throw Exception(QStringLiteral("Die Datei \"%1\" kann nicht ersetzt werden.").arg(ziel));
    if (!QFile::rename(temp, ziel))
        throw Exception(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.").arg(ziel));
}

// Accepts an empty name and a missing file, so the error path can call it for both working files,
// whatever stage was reached.
void loesche(const QString& datei)
{
    if (!datei.isEmpty() && QFile::exists(datei))
        SecureDeleteFile(datei, 1);
}

} // namespace

QString TCSVXMLMapper::ProgrammVersion()
{
    const QString kolvis = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("KolViS.exe"));
    if (QFileInfo::exists(kolvis)) {
        const QString v = GetFileVersionAsString(kolvis, false);
        if (!v.isEmpty())
            return v;
    }
    // Reached when KolViS.exe is absent or yields no version text.
    return GetExeVersionAsString(false);
}

void TCSVXMLMapper::ObjToXML(const TXMLKolViS& root, TCSVSchuelerObjekte& schueler)
{
    TExportFortschrittSitzung sitzung(true);
    IExportFortschritt* f = sitzung.Fenster();
    // The session may have no window, hence the checks on f.
    if (f) {
        if (schueler.Count() > 1)
            f->Zeigen();
        f->SetMax(schueler.Count());
    }
    for (int i = 0; i < schueler.Count(); ++i) {
        if (f)
            f->Progress(i, QString());
        TSchuelerXMLMapper::ObjToXML(root.Add(), schueler.GetItems(i));
    }
}

void TCSVXMLMapper::Write(TCSVSchuelerObjekte& schueler, const QString& fileName, QString& strMessage)
{
    strMessage.clear();
    XmlDocument doc;
    const TXMLKolViS root = Newkolvis(doc);
    // after Newkolvis, which sets the options of a new document
    doc.setCreateNodesOnAccess(true);
    doc.setIndent(true);
    WriteKolvisRootAttributes(root, ProgrammVersion(), ApplicationData().Options().GetKolViSDBVersionAsString());
    ObjToXML(root, schueler);
    try {
        PrivateFile::save(fileName, doc.saveToBytes());
    } catch (const XmlError& e) {
        throw Exception(QStringLiteral("Fehler beim Analysieren der Datendatei:\r%1").arg(e.message().trimmed()));
    }
    // Set only after saving; when an exception leaves this method, the message is still the empty
    // text from its start.
    strMessage = QStringLiteral("Export abgeschlossen. Es wurden %1 Schüler(innen) exportiert.").arg(schueler.Count());
}

bool TCSVXMLMapper::DoWrite(TCSVSchuelerObjekte& schueler, const QString& fileName, int filterIndex, bool silent,
                            ICSVXMLOberflaeche& ui)
{
    if (schueler.Count() == 0)
        return false;
    QString temp;
    QString xmlDatei;
    try {
        QString meldung;
        if (filterIndex == 1) {
            QString passwort;
            const ICSVXMLOberflaeche::TPasswortAntwort antwort = ui.Passwort(passwort);
            // Cancelling returns before any file has been created, so there is nothing to tidy up.
            if (antwort == ICSVXMLOberflaeche::paAbbruch)
                return false;
            // The emptied text also decides about encryption below, where the flag is simply
            // whether a password is present.
            if (antwort == ICSVXMLOberflaeche::paKeinPasswort)
                passwort.clear();
            const QFileInfo ziel(fileName);
            // Only the last suffix is exchanged: "a.b.zip" gives "a.b.xml" in the same folder.
            xmlDatei = ziel.dir().filePath(ziel.completeBaseName() + QStringLiteral(".xml"));
            Write(schueler, xmlDatei, meldung);
            temp = temporaerBeside(fileName);
            // Only the name is wanted here; the placeholder goes so that the archive is created
            // afresh.
            QFile::remove(temp);
            try {
                TBackupDatenModul::DoEncryptXMLZip(xmlDatei, temp, !passwort.isEmpty(), passwort);
            } catch (...) {
                loesche(xmlDatei);
                throw;
            }
            loesche(xmlDatei);
            ersetze(temp, fileName);
            if (!silent)
                ui.Information(QStringLiteral("Die ZIP-Datei \"%1\" wurde generiert:\r\n%2").arg(fileName, meldung));
        } else {
            temp = temporaerBeside(fileName);
            // Unlike the archive branch, this saves straight over the reserved placeholder.
            Write(schueler, temp, meldung);
            ersetze(temp, fileName);
            if (!silent)
                ui.Information(QStringLiteral("Die XML-Datei \"%1\" wurde generiert:\r\n%2").arg(fileName, meldung));
        }
        return true;
    } catch (const std::exception& e) {
        // After a successful rename the temporary name no longer exists, and the call does
        // nothing.
        loesche(temp);
        loesche(xmlDatei);
        // Exception carries its text as a QString; other exceptions only offer what(), read here
        // as UTF-8.
        const QString text = dynamic_cast<const Exception*>(&e) ? static_cast<const Exception&>(e).message()
                                                                 : QString::fromUtf8(e.what());
        ui.Fehler(QStringLiteral("Es ist ein Fehler aufgetreten: \r\n%1\r\n\r\nDie Daten wurden nicht konvertiert.").arg(text));
        return false;
    }
}

} // namespace orvik
