/*
 * Supplies the certificate print runs with ready-made texts, a regulation filter, the grade for a
 * time point and the cover-sheet query. The functions keep no state of their own; settings are
 * read from the current TReportEnvironment at each call. Regulation names come from
 * VOGOBezeichnung for the given school kind, both in the memory-table filter and in the SQL.
 */
#include "reports/zeugnishilfen.h"

#include "data/infodm.h"
#include "platform/dataset/sqldataset.h"
#include "reports/reportenvironment.h"

#include <QDate>
#include <QStringList>
#include <QVariant>

namespace orvik {

QString StandardOrtUndDatum()
{
    // A missing place becomes a visible placeholder; otherwise the line would begin with the
    // comma.
    QString ort = TReportEnvironment::Current().GetAllgInfoString(QStringLiteral("ZeugnUnterschriftOrt"));
    if (ort.isEmpty())
        ort = QStringLiteral("Ort???");
    return ort + QStringLiteral(", den ") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

namespace {

// The school kind is the index, so the order of the names must follow the numbering of SchulArten.
// 0 gives the first name and 9 "Kolleg"; -1 or 10 gives a null string.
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

// These two kinds appear in the sentence with an article, whose form differs between ErwerbSA
// ("der") and EintrittSA ("die"). The other kinds use the plain table name in both.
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

// The parentheses keep the OR chain together when the filter is combined with further conditions.
// An empty list leaves just "()", so pass at least one version.
QString VOGOFilter(const QList<GeltendeVOGO>& versionen, int schulart)
{
    QStringList teile;
    for (GeltendeVOGO v : versionen)
        teile << QStringLiteral("VOGO = '%1'").arg(VOGOBezeichnung(v, SchulArten(schulart)));
    return u'(' + teile.join(QStringLiteral(" OR ")) + u')';
}

void ResetLayoutFilename(const QString& reportId)
{
    // Without an info module the call does nothing.
    if (TInfoDM* info = InfoDM())
        info->resetLayoutFilename(reportId);
}

bool JahrgInfoBool(const QString& key, bool def)
{
    const QString v = TReportEnvironment::Current().GetJahrgInfoString(key);
    // Only the exact text "WAHR" is true. Any other non-empty value, "wahr" included, gives false
    // and not the default.
    return v.isEmpty() ? def : v == u"WAHR";
}

QString SchuljahrText(int jahrgang) { return QStringLiteral("%1/%2").arg(jahrgang - 1).arg(jahrgang); }

// The keys must match the field names the regulation functions ask for. An omitted
// dauerBildungsgang is still entered, as a null value.
TMapFieldSource SchuelerQuelle(const QVariant& schuelerNr, const QVariant& vogo, const QVariant& dauerBildungsgang)
{
    return TMapFieldSource({{QStringLiteral("SchuelerNr"), schuelerNr},
                            {QStringLiteral("VOGO"), vogo},
                            {QStringLiteral("DauerBildungsgang"), dauerBildungsgang}});
}

int JahrgangZumZeitpunkt(const TFieldSource& schueler, int aktZP)
{
    const int eph = EPhJahrgangsstufe(schueler);
    // Relies on the time points being numbered in chronological order. With an introductory grade
    // of 10, a point before zpSem1 gives 10, zpSem1 to zpSem2 give 11, and later ones 12.
    return aktZP < zpSem1 ? eph : aktZP <= zpSem2 ? eph + 1 : eph + 2;
}

std::unique_ptr<SqlDataset> StudienbuchDeckblatt(const QSqlDatabase& db, int schulart, bool nachKlasse,
                                                 const QString& schuelerNr)
{
    const QString ordnung = nachKlasse ? QStringLiteral("s.Klasse11, s.Nachname, s.Vorname, s.Geburtsdatum")
                                       : QStringLiteral("s.Nachname, s.Vorname, s.Geburtsdatum");
    QStringList vogos;
    // Pupils whose VOGO is not one of these names, such as those of VOGO2002, do not appear on the
    // sheet.
    for (GeltendeVOGO v : {VOGO2005, VOGO2007, VOGO2008, VOGO2012, VOGO2014, VOGO2016})
        vogos << QStringLiteral("'%1'").arg(VOGOBezeichnung(v, SchulArten(schulart)));
    // MIN reduces several languages begun in the same class to the alphabetically first, since a
    // subselect in the column list may return only one value. With none the column is NULL.
    // sprache(5) filters on Von = 5 and names the column F5Name.
    auto sprache = [](int von) {
        return QStringLiteral("(SELECT MIN(fx.Name) FROM sprachen sx JOIN faecher fx ON fx.Kuerzel = sx.Fach "
                              "WHERE sx.SchuelerNr = s.SchuelerNr AND sx.Von = %1) AS F%1Name")
            .arg(von);
    };
    // The exam joins are inner joins: a pupil lacking one of the three exam rows drops out.
    // Religion, tutor and subject names are left joins and merely stay empty. Each exam accepts
    // the identifiers of both numbering schemes.
    auto d = std::make_unique<SqlDataset>(
        db,
        QStringLiteral("SELECT s.SchuelerNr, s.ZeugnisVorname, s.Nachname, s.Vorname, s.Geburtsdatum, s.Klasse11, "
                       "s.Geburtsort, s.Wohnort, s.Strasse, s.Erziehungsberechtigt, s.VollJaehrig AS Volljaehrig, r.Bez, "
                       "s.ErwerbSchule, s.ErwerbKlasse, s.EintrittSchule, s.EintrittDatum, f1.Name AS LK1, "
                       "f2.Name AS LK2, f3.Name AS P3, CONCAT_WS(' ', tl.Anrede, tl.Nachname) AS Tutor, %1, %2, %3, %4 "
                       "FROM schueler s LEFT JOIN religionen r ON r.Kuerzel = s.Religion "
                       "LEFT JOIN lehrer tl ON tl.Kuerzel = s.Tutor "
                       "JOIN pkurse p1 ON p1.SchuelerNr = s.SchuelerNr AND p1.Kennung IN (:PLK1, :pkP1) "
                       "JOIN pkurse p2 ON p2.SchuelerNr = s.SchuelerNr AND p2.Kennung IN (:PLK2, :pkP2) "
                       "JOIN pkurse p3 ON p3.SchuelerNr = s.SchuelerNr AND p3.Kennung IN (:PP3, :pkP3) "
                       "LEFT JOIN faecher f1 ON f1.Kuerzel = p1.Fach LEFT JOIN faecher f2 ON f2.Kuerzel = p2.Fach "
                       "LEFT JOIN faecher f3 ON f3.Kuerzel = p3.Fach "
                       "WHERE (:Einer = '' OR s.SchuelerNr = :SchuelerNr) AND s.VOGO IN (%5) ORDER BY %6")
            .arg(sprache(5), sprache(7), sprache(9), sprache(11), vogos.join(QStringLiteral(", ")), ordnung));
    d->setParam(QStringLiteral("PLK1"), int(PLK1));
    d->setParam(QStringLiteral("PLK2"), int(PLK2));
    d->setParam(QStringLiteral("PP3"), int(PP3));
    d->setParam(QStringLiteral("pkP1"), int(pkP1));
    d->setParam(QStringLiteral("pkP2"), int(pkP2));
    d->setParam(QStringLiteral("pkP3"), int(pkP3));
    // A null string would be bound as SQL NULL, and a comparison with NULL is never true, so it is
    // replaced by a non-null one. The same value serves both parameters: Einer decides whether the
    // restriction applies, SchuelerNr names the pupil.
    const QString einer = schuelerNr.isNull() ? QStringLiteral("") : schuelerNr;
    d->setParam(QStringLiteral("Einer"), einer);
    d->setParam(QStringLiteral("SchuelerNr"), einer);
    return d;
}

QString ZweiStellen(const QVariant& punkte)
{
    // 5 becomes "05" and 0 becomes "00", so zero points stay distinct from no points.
    return punkte.isNull() ? QString() : QStringLiteral("%1").arg(punkte.toInt(), 2, 10, QLatin1Char('0'));
}

} // namespace orvik
