#include "reports/zeugnishilfen.h"

#include "data/infodm.h"
#include "reports/reportenvironment.h"

#include <QDate>
#include <QStringList>
#include <QVariant>

namespace orvik {

QString StandardOrtUndDatum()
{
    QString ort = TReportEnvironment::Current().GetAllgInfoString(QStringLiteral("ZeugnUnterschriftOrt"));
    if (ort.isEmpty())
        ort = QStringLiteral("Ort???");
    return ort + QStringLiteral(", den ") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

namespace {

QString schulartName(int schulart)
{
    static const char* const namen[] = {"gymnasiale Zedozerud",
                                        "Fachgymnasium Agrarwirtschaft",
                                        "Fachgymnasium Ernährung und Hauswirtschaft",
                                        "Fachgymnasium Wirtschaft",
                                        "Fachgymnasium Technik",
                                        "Integrierte Gesamtschule",
                                        "Kooperative Gesamtschule nach Schulzweigen",
                                        "Kooperative Gesamtschule nach Schuljahrgängen",
                                        "Abendgymnasium",
                                        "Kolleg"};
    if (schulart < 0 || schulart >= int(std::size(namen)))
        return {};
    return QString::fromUtf8(namen[schulart]);
}

bool gymnasial(int schulart) { return schulart == saGymnasium || schulart == saKGS_SZ; }

} // namespace

QString ErwerbSA(int schulart)
{
    return gymnasial(schulart) ? QStringLiteral("der gymnasialen Zedozerud") : schulartName(schulart);
}

QString EintrittSA(int schulart)
{
    return gymnasial(schulart) ? QStringLiteral("die gymnasiale Zedozerud") : schulartName(schulart);
}

QString VOGOFilter(const QList<GeltendeVOGO>& versionen, int schulart)
{
    QStringList teile;
    for (GeltendeVOGO v : versionen)
        teile << QStringLiteral("VOGO = '%1'").arg(VOGOBezeichnung(v, SchulArten(schulart)));
    return u'(' + teile.join(QStringLiteral(" OR ")) + u')';
}

void ResetLayoutFilename(const QString& reportId)
{
    if (TInfoDM* info = InfoDM())
        info->resetLayoutFilename(reportId);
}

bool JahrgInfoBool(const QString& key, bool def)
{
    const QString v = TReportEnvironment::Current().GetJahrgInfoString(key);
    return v.isEmpty() ? def : v == u"WAHR";
}

QString SchuljahrText(int jahrgang) { return QStringLiteral("%1/%2").arg(jahrgang - 1).arg(jahrgang); }

TMapFieldSource SchuelerQuelle(const QVariant& schuelerNr, const QVariant& vogo, const QVariant& dauerBildungsgang)
{
    return TMapFieldSource({{QStringLiteral("SchuelerNr"), schuelerNr},
                            {QStringLiteral("VOGO"), vogo},
                            {QStringLiteral("DauerBildungsgang"), dauerBildungsgang}});
}

int JahrgangZumZeitpunkt(const TFieldSource& schueler, int aktZP)
{
    const int eph = EPhJahrgangsstufe(schueler);
    return aktZP < zpSem1 ? eph : aktZP <= zpSem2 ? eph + 1 : eph + 2;
}

QString ZweiStellen(const QVariant& punkte)
{
    return punkte.isNull() ? QString() : QStringLiteral("%1").arg(punkte.toInt(), 2, 10, QLatin1Char('0'));
}

} // namespace orvik
