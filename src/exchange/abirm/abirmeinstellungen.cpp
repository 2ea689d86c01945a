/*
 * Builds the state's namespace and page addresses from fixed host constants, converts decimals
 * independently of the locale, and locates schema files beside the running program.
 */
#include "exchange/abirm/abirmeinstellungen.h"

#include <QCoreApplication>
#include <QDir>

namespace orvik {

QString LandNamespace(const char* scheme, const char* path)
{
    return QString::fromLatin1(scheme) + QLatin1String("://") + QString::fromLatin1(ORVIK_LAND_NAMESPACE_HOST) +
           QString::fromLatin1(path);
}

QString LandUploadAdresse(int jahr)
{
    return QString::fromLatin1(ORVIK_LAND_UPLOAD_SERVER) + QStringLiteral("/upload") + QString::number(jahr) +
           QStringLiteral("/upload_daten_neu5.php");
}

QString LandPruefAdresse()
{
    return QString::fromLatin1(ORVIK_LAND_PRUEF_SERVER) + QStringLiteral("/pelto/menue/quoris.phtml?22");
}

QString DezimalText(double wert, int stellen)
{
    // QString::number ignores the locale
    return QString::number(wert, 'f', stellen);
}

// wert changes only on success, so a caller's default survives a failure. Outer blanks are
// ignored: " 2.5 " gives 2.5, while "2,5" returns false.
bool DezimalLesen(const QString& text, double& wert)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);   // C locale
    if (ok)
        wert = d;
    return ok;
}

QString SchemaBeimProgramm(const char* dateiName)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(dateiName));
}

} // namespace orvik
