/*
 * Finds the HTML page for a help name and opens it through the opener that was set or, without
 * one, through the desktop. A window's help runs from ConvertFormToHelpName through Zeigen to
 * Seite. Opener and folder are process-wide values, read afresh on each call.
 */
#include "ui/main/hilfe.h"

#include "ui/rechte/rechteanwendung.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace orvik {

const char* const THilfe::Inhalt = "index";

namespace {

THilfe::Oeffner& oeffner()
{
    static THilfe::Oeffner o;
    return o;
}

QString& verzeichnis()
{
    static QString dir;
    return dir;
}

} // namespace

void THilfe::SetOeffner(Oeffner o) { oeffner() = std::move(o); }

QString THilfe::Verzeichnis()
{
    return verzeichnis().isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/hilfe") : verzeichnis();
}

void THilfe::SetVerzeichnis(const QString& dir) { verzeichnis() = dir; }

QString THilfe::Seite(const QString& name)
{
    const QDir dir(Verzeichnis());
    const QString file = dir.filePath(name + QStringLiteral(".html"));
    // The contents page answers for an empty name and for a name without a file.
    if (!name.isEmpty() && QFileInfo::exists(file))
        return file;
    return dir.filePath(QLatin1String(Inhalt) + QStringLiteral(".html"));
}

void THilfe::Zeigen(const QString& name)
{
    const QUrl url = QUrl::fromLocalFile(Seite(name));
    if (oeffner())
        oeffner()(url);
    else
        QDesktopServices::openUrl(url);
}

void THilfe::FensterHilfe(const QWidget* form, const QWidget* focused) { Zeigen(ConvertFormToHelpName(form, focused)); }

QString THilfe::NameZuDatei(const QString& file)
{
    // Folder, extension and case do not count: "x/Kurse.hlp" becomes "kurse" and leads to
    // "Kursplanung".
    const QString f = QFileInfo(file).completeBaseName().toLower();
    if (f == QLatin1String("sevr_11"))
        return QStringLiteral("Einfuehrungsphase");
    if (f == QLatin1String("kurse"))
        return QStringLiteral("Kursplanung");
    return QLatin1String(Inhalt);
}

} // namespace orvik
