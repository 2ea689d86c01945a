/*
 * Backs up a year-group directory into a chosen folder and puts it back from there. Sichern writes
 * the content first and the description last; LiesInfo reads that description, and its komprimiert
 * flag tells a caller which form to pass to Wiederherstellen, which does not read the info file
 * itself. A restore works with two temporary names beside the target, one for the new content and
 * one for the old directory. Errors are reported by exceptions.
 */
#include "data/ordnersicherung.h"

#include "platform/files/directorypack.h"
#include "platform/files/fileerror.h"
#include "platform/files/filehelpers.h"
#include "platform/files/pathhelpers.h"
#include "platform/settings/inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace orvik {

const char* const TOrdnerSicherung::InfoDatei = "BackupInfo.ini";
const char* const TOrdnerSicherung::KopieOrdner = "backup";
const char* const TOrdnerSicherung::PackDatei = "compBackup";

namespace {

const QString Section = QStringLiteral("Info");

// A fresh name beside the directory ("<dir>.<tag>-<uuid>").
QString siblingName(const QString& dir, const char* tag)
{
    // cleanPath removes a trailing slash, without which the name would lie inside the directory:
    // "data/2024/" gives "data/2024.neu-" plus 12 hex digits. Sharing the parent folder keeps the
    // later renames within one place.
    return QDir::cleanPath(dir) + u'.' + QLatin1String(tag) + u'-'
           + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

void removeTree(const QString& dir)
{
    // An empty name means there is nothing to remove. It must not reach QDir, for which an empty
    // path is the current working directory.
    if (!dir.isEmpty() && QFileInfo::exists(dir))
        QDir(dir).removeRecursively();
}

} // namespace

QString TOrdnerSicherung::ZeitpunktText(const QDateTime& zeitpunkt)
{
    // In Qt's format MM is the month and mm the minute; hh without an AM/PM mark runs from 00 to
    // 23. An invalid time gives an empty text.
    return zeitpunkt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

void TOrdnerSicherung::Sichern(const QString& jahrgVerzeichnis, const QString& zielOrdner, bool komprimieren,
                               int jahrgang, const QDateTime& zeitpunkt)
{
    if (!QFileInfo(jahrgVerzeichnis).isDir())
        throw EFileError(QStringLiteral("Das Verzeichnis \"%1\" existiert nicht.").arg(jahrgVerzeichnis));
    if (!QDir().mkpath(zielOrdner))
        throw EFileError(QStringLiteral("Das Verzeichnis \"%1\" konnte nicht erstellt werden.").arg(zielOrdner));
    if (komprimieren)
        VerzeichnisPacken(jahrgVerzeichnis, PfadAnhaengen(zielOrdner, QLatin1String(PackDatei)));
    else
        VerzeichnisKopieren(jahrgVerzeichnis, PfadAnhaengen(zielOrdner, QLatin1String(KopieOrdner)));

    // Written only once the content is complete. If copying or packing throws in a fresh folder,
    // no info file appears and LiesInfo returns nothing.
    TIniFile ini(PfadAnhaengen(zielOrdner, QLatin1String(InfoDatei)));
    ini.WriteInteger(Section, QStringLiteral("Jahrgang"), jahrgang);
    ini.WriteString(Section, QStringLiteral("Zeitpunkt"), ZeitpunktText(zeitpunkt));
    ini.WriteBool(Section, QStringLiteral("komprimiert"), komprimieren);
    ini.UpdateFile();
}

std::optional<TOrdnerSicherungInfo> TOrdnerSicherung::LiesInfo(const QString& ordner)
{
    const QString file = ResolveFileName(PfadAnhaengen(ordner, QLatin1String(InfoDatei)));
    const QFileInfo fi(file);
    if (!fi.isFile() || !fi.isReadable())
        return std::nullopt;
    TIniFile ini(file);
    TOrdnerSicherungInfo info;
    info.Jahrgang = ini.ReadInteger(Section, QStringLiteral("Jahrgang"), 0);
    info.Zeitpunkt = ini.ReadString(Section, QStringLiteral("Zeitpunkt"), QString());
    // An info file without this key is taken to describe a packed backup.
    info.komprimiert = ini.ReadBool(Section, QStringLiteral("komprimiert"), true);
    return info;
}

void TOrdnerSicherung::Wiederherstellen(const QString& quellOrdner, bool komprimiert, const QString& jahrgVerzeichnis)
{
    const QString ziel = QDir::cleanPath(jahrgVerzeichnis);
    const QString quelle = komprimiert ? PfadAnhaengen(quellOrdner, QLatin1String(PackDatei))
                                       : PfadAnhaengen(quellOrdner, QLatin1String(KopieOrdner));
    // A packed backup must be a file and a plain copy a directory, so a call with the wrong form
    // stops before anything is created.
    if (komprimiert ? !QFileInfo(quelle).isFile() : !QFileInfo(quelle).isDir())
        throw EFileError(QStringLiteral("Die Sicherung \"%1\" existiert nicht.").arg(quelle));
    const QString eltern = QFileInfo(ziel).absolutePath();
    if (!QDir().mkpath(eltern))
        throw EFileError(QStringLiteral("Das Verzeichnis \"%1\" konnte nicht erstellt werden.").arg(eltern));

    // 1. the new content, complete, beside the old directory
    const QString neu = siblingName(ziel, "neu");
    try {
        if (komprimiert) {
            if (!QDir().mkpath(neu))
                throw EFileError(QStringLiteral("Das Verzeichnis \"%1\" konnte nicht erstellt werden.").arg(neu));
            VerzeichnisEntpacken(quelle, neu);
        } else {
            VerzeichnisKopieren(quelle, neu);
        }
    } catch (...) {
        // Removes the half-built copy; the target has not been touched up to here.
        removeTree(neu);
        throw;
    }

    // 2. swap by renaming; the old directory goes only after the swap
    QString alt;
    // The old directory has to move away first, as QDir::rename does not replace an existing
    // target. On a restore to a place where nothing exists, alt stays empty and the later steps on
    // it are skipped.
    if (QFileInfo::exists(ziel)) {
        alt = siblingName(ziel, "alt");
        if (!QDir().rename(ziel, alt)) {
            removeTree(neu);
            throw EFileError(QStringLiteral("Das Verzeichnis \"%1\" konnte nicht umbenannt werden.").arg(ziel));
        }
    }
    if (!QDir().rename(neu, ziel)) {
        // The new content could not take the name, so the old directory is moved back to it before
        // the error is raised.
        if (!alt.isEmpty())
            QDir().rename(alt, ziel);
        removeTree(neu);
        throw EFileError(QStringLiteral("Das Verzeichnis \"%1\" konnte nicht umbenannt werden.").arg(neu));
    }
    removeTree(alt);
}

} // namespace orvik
