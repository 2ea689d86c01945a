/*
 * Assembles SQL conditions that leave out pupils with a current absence event. A shared subquery
 * finds the absent pupils, and each builder wraps it in a selection for a school year, division,
 * group or course. The results begin with "and", so they must follow an existing condition. The
 * reader also has to bind the named parameter where a fragment contains one; the two course
 * conditions have none.
 */
#include "datamodel/befristetevorgaenge.h"

namespace orvik {

namespace {

// The pupils with a current time-limited event of an absence kind.
QString abwesende()
{
    // The subquery depends on p.id of the query directly around it, so alias p must exist there.
    // That equality also keeps null out of the result, since a single null would stop "not in"
    // from ever being true. An event whose bis is null does not match, because between then yields
    // null.
    return QStringLiteral("select distinct bv.schuelerid from befristetervorgang bv where curdate() between bv.Von and bv.bis and "
                          "( bv.Vorgang like \"%ausland%\" or bv.Vorgang like \"%schüleraustausch%\" or "
                          "bv.Vorgang like \"%Abwesenheit%\" or bv.Vorgang like \"%Beurlaubung%\" ) and bv.schuelerid = p.id");
}

QString abGruppe()
{
    // Continues a from clause that already has alias sg and leads from the division over groups
    // and year records to the persons.
    return QStringLiteral(" left outer join gruppe g on g.schulgliederungid = sg.id") + QStringLiteral(
               " left outer join jahrgangsdaten ja on ja.gruppeid = g.id"
               " left outer join schueler s on s.id = ja.schuelerid left outer join person p on p.id = s.id ");
}

QString nichtAbwesend() { return QStringLiteral(" and p.id not in ( ") + abwesende() + QStringLiteral(" ) "); }

QString kursSelect()
{
    // Yields ids of year records, not of pupils, which is why the course conditions compare them
    // with j.id.
    return QStringLiteral("select distinct ja.id from jahrgangsdaten ja left outer join schueler s on s.id = ja.schuelerid "
                          "left outer join person p on p.id = s.id where ja.status = 0") +
           nichtAbwesend();
}

} // namespace

QString BuildFilterBefristeteVorgaenge_Schuljahr()
{
    // The first ja and p belong to the reader's query; those inside the parentheses are separate
    // aliases of the subquery.
    return QStringLiteral(" and ja.status = 0 and p.id in ( select distinct p.id from schuljahr sj "
                          "left outer join schulgliederung sg on sg.schuljahrid = sj.id") +
           abGruppe() + QStringLiteral("where ja.status = 0 and sj.id = :SchuljahrId") + nichtAbwesend() + QStringLiteral(") ");
}

QString BuildFilterBefristeteVorgaenge_SchulGliederung()
{
    return QStringLiteral(" and p.id in ( select distinct p.id from schulgliederung sg") + abGruppe() +
           QStringLiteral("where ja.status = 0 and sg.id = :Schulgliederungid") + nichtAbwesend() + QStringLiteral(") ");
}

QString BuildFilterBefristeteVorgaenge_SchulGliederung_Gruppe()
{
    // Filters groups instead of pupils: a group stays if at least one of its pupils with status 0
    // is not absent. The bare id must be unambiguous in the reader's query.
    return QStringLiteral(" and id in ( select distinct g.id from schulgliederung sg") + abGruppe() +
           QStringLiteral("where ja.status = 0 and sg.id = :Schulgliederungid") + nichtAbwesend() + QStringLiteral(") ");
}

QString BuildFilterBefristeteVorgaenge_Gruppe()
{
    return QStringLiteral(" and p.id in ( select distinct p.id from gruppe g left outer join jahrgangsdaten ja on ja.gruppeid = g.id"
                          " left outer join schueler s on s.id = ja.schuelerid left outer join person p on p.id = s.id "
                          "where g.id = :Id") +
           nichtAbwesend() + QStringLiteral(") ");
}

QString BuildFilterBefristeteVorgaenge_Kurs() { return QStringLiteral(" and j.id in ( ") + kursSelect() + QStringLiteral(") "); }

QString BuildFilterBefristeteVorgaenge_Kurs2()
{
    // Rows without a year record, as an outer join produces them, are kept; with the plain "in"
    // test a null j.id would drop them.
    return QStringLiteral(" and ( j.id is null or j.id in( ") + kursSelect() + QStringLiteral(") ) ");
}

} // namespace orvik
