/*
 * Raises an exception that names the regulation; the pointer vogo is stored without copying, so
 * its text must outlive the object.
 */
#include "rules/schuelervogonichtverfuegbar.h"

namespace orvik {

TSchuelerVOGONichtVerfuegbar::TSchuelerVOGONichtVerfuegbar(const QString& nschuelernr, const char* vogo)
    : TCheckSchueler(nschuelernr), m_vogo(vogo)
{
}

void TSchuelerVOGONichtVerfuegbar::nichtVerfuegbar() const
{
    throw Exception(QString::fromUtf8("Die Prüfung nach %1 ist noch nicht verfügbar").arg(QLatin1String(m_vogo)));
}

} // namespace orvik
