/*
 * Builds complete SQL around the conditions of a filter. BuildFilterSQL and BuildUpdateSQL fetch
 * the conditions first, then search that text for table aliases to decide which temporary tables
 * and joins are needed, and set a head, a fixed FROM block and an ending around it.
 * BuildFilterSQLForVirt returns only joins and leaves out the aliases that GetFeldJoins has noted
 * in fstrPrefix, so GetFeldJoins belongs before it. Each build starts the value store m_werte
 * anew, so the markers in a text fit the store only until the next build.
 */
#include "datamodel/filter.h"

#include "datamodel/applicationdata.h"
#include "datamodel/befristetevorgaenge.h"
#include "datamodel/filterfelder.h"
#include "datamodel/modelerrors.h"

namespace orvik {

namespace {

const QString kCrlf = QStringLiteral("\r\n");

// A plain search that respects case. The blank and the dot in the triggers keep " a." from
// matching va. or aa., so a condition must write a blank before the alias somewhere to get its
// join.
bool enthaelt(const QString& c, std::initializer_list<const char*> trigger)
{
    for (const char* t : trigger)
        if (c.contains(QLatin1String(t)))
            return true;
    return false;
}

const char* const kAdrSelect = "SELECT %1a.PersonId, a.Strasse, a.Hauptwohnsitz, a.OPNV, o.Name Ortsname, o.Ortsteil, o.PLZ, o.Landkreis "
                               "FROM adresse a LEFT OUTER JOIN ort o ON (a.OrtId=o.Id)%2";

QString adrTabelle(const char* name, bool mitId, const char* where)
{
    return QStringLiteral("CREATE TEMPORARY TABLE %1 ( ").arg(QLatin1String(name)) +
           QString::fromLatin1(kAdrSelect).arg(mitId ? QStringLiteral("a.ID, ") : QString(), QLatin1String(where)) + QStringLiteral(" ) ;") + kCrlf;
}

// The aliases sch, sj, sg, g, ja, s and p are present in each statement built on this block, so
// conditions on them need no entry in kJoins.
const QString kFromBlock = QStringLiteral(
    "FROM schule sch, schuljahr sj\r\n"
    "INNER JOIN schulgliederung sg ON (sg.SchuljahrId=sj.Id)\r\n"
    "INNER JOIN gruppe g ON (sg.Id=g.SchulgliederungId)\r\n"
    "INNER JOIN jahrgangsdaten ja ON (g.Id=ja.GruppeId)\r\n"
    "INNER JOIN schueler s ON (s.Id=ja.SchuelerId)\r\n"
    "INNER JOIN person p ON (p.Id=s.Id)\r\n");

// The join text lacks LEFT OUTER JOIN, which leftJoin adds, and must start with table, one blank
// and alias, because joinVon reads the second word. A join that others build on also lists their
// aliases as triggers: " vkt." alone brings in sv, v, vp, va and vkt.
struct TJoin {
    std::initializer_list<const char*> trigger;
    const char* join;
};

// Joins in their order, each only when the conditions name one of its aliases.
const TJoin kJoins[] = {
    {{" skt."}, "kontakt skt on (skt.personID = p.ID) and (skt.art = 0)"},
    {{" ske."}, "kontakt ske on (ske.personID = p.ID) and (ske.art = 1)"},
    {{" skb."}, "kontakt skb on (skb.personID = p.ID) and (skb.art = 2)"},
    {{" skf."}, "kontakt skf on (skf.personID = p.ID) and (skf.art = 3)"},
    {{" sknt."}, "kontakt sknt on (sknt.personID = p.ID)"},
    {{" sf."}, "schulform sf ON (sf.Id=sg.SchulformId)"},
    {{" nsf."}, "schulform nsf ON (nsf.Id=s.NachSchulformId)"},
    {{" h."}, "herkunft h ON (h.Id=s.HerkunftId)"},
    {{"leh1."}, "person leh1 ON (leh1.Id=g.LehrerId1)"},
    {{"leh2."}, "person leh2 ON (leh2.Id=g.LehrerId2)"},
    {{" f."}, "foerderung f ON (f.id=ja.FoerderungId)"},
    {{" pr.", " pr2."}, "profil pr ON (pr.id=ja.ProfilId)"},
    {{" pr.", " pr2."}, "profil pr2 ON (pr2.id=ja.Profil2Id)"},
    {{" la."}, "lehrmittelausleihe la ON (la.Id=ja.LehrmittelausleiheId)"},
    {{" gebli."}, "landiso gebli ON (gebli.Id=s.GeburtslandId)"},
    {{" gebl."}, "landiso gebli2 ON (gebli2.Id=s.GeburtslandId)"},
    {{" gebl."}, "land gebl ON (gebli2.LandId=gebl.Id)"},
    {{" k."}, "krankenkasse k ON (k.Id=s.KrankenkasseId)"},
    {{" knf."}, "konfession knf ON (knf.Id=p.KonfessionId)"},
    {{" stai."}, "landiso stai ON (stai.Id=p.StaatsangehoerigkeitId)"},
    {{" sta."}, "landiso stai2 ON (stai2.Id=p.StaatsangehoerigkeitId)"},
    {{" sta."}, "land sta ON (stai2.LandId=sta.Id)"},
    {{" b."}, "bild b ON (b.Id=p.Id)"},
    {{" aa."}, "abschlussart aa ON (aa.Id=s.AbschlussId)"},
    {{" a."}, "temp_adr a ON (a.PersonId=p.Id)"},
    {{" a2."}, "temp_adr2 a2 ON (a2.PersonId=p.Id)"},
    {{" a3."}, "temp_adr3 a3 ON (a3.PersonId=p.Id)"},
    {{" na1."}, "nachbarschulen na1 ON (s.ElternEntscheidung=na1.Id)"},
    {{" na2."}, "nachbarschulen na2 ON (s.ElternWunsch=na2.Id)"},
    {{" spae."}, "TEMP_SONDERPAED spae ON (spae.JahrgangsdatenID = ja.id)"},
    {{" sv.", " v.", " vp.", " va.", " vkt.", " vke.", " vkb.", " vkf."}, "schuelerverantwortlicher sv on (sv.SchuelerId=s.id)"},
    {{" v.", " vp.", " va.", " vkt.", " vke.", " vkb.", " vkf."}, "verantwortlicher v ON (v.Id=sv.VerantwortlicherId)"},
    {{" vp.", " va.", " vkt.", " vke.", " vkb.", " vkf."}, "person vp ON (vp.Id=v.Id)"},
    {{" va.", " vkt.", " vke.", " vkb.", " vkf."}, "temp_adr va ON (va.PersonId=vp.Id)"},
    {{" vkt."}, "kontakt vkt on (vkt.personID = va.PersonID) and (vkt.art = 0)"},
    {{" vke."}, "kontakt vke on (vke.personID = va.PersonID) and (vke.art = 1)"},
    {{" vkb."}, "kontakt vkb on (vkb.personID = va.PersonID) and (vkb.art = 2)"},
    {{" vkf."}, "kontakt vkf on (vkf.personID = va.PersonID) and (vkf.art = 3)"},
    {{" bv."}, "befristetervorgang bv on (bv.schuelerid = s.id )"},
    {{" sp."}, "sprache sp on (sp.id = s.verkehrsspracheId )"},
};

QString leftJoin(const QString& join) { return QStringLiteral("LEFT OUTER JOIN ") + join + kCrlf; }

// The join of the table list that introduces the alias.
const char* joinVon(const char* alias)
{
    // Splits at blanks and compares the second word, so "kontakt skt on ..." is found under skt.
    // An unknown alias gives an empty text.
    for (const TJoin& j : kJoins)
        if (QString::fromLatin1(j.join).section(QLatin1Char(' '), 1, 1) == QLatin1String(alias))
            return j.join;
    return "";
}


} // namespace

TFilter::TFilter(tFilterOrt ort) : fFilterOrt(ort)
{
    // The clause objects are created once and stay for the filter's life; Clear reaches through
    // the pointers and therefore has to come after.
    for (auto& k : FKlauseln)
        k = std::make_unique<TFilterKlausel>();
    Clear();
}

TFilter::~TFilter() = default;

void TFilter::Clear()
{
    FMitAbgaengern = false;
    FUnd = true;
    for (auto& k : FKlauseln)
        k->Clear();
}

TFilterKlausel& TFilter::GetFilterKlausel(int index)
{
    return const_cast<TFilterKlausel&>(static_cast<const TFilter*>(this)->GetFilterKlausel(index));
}

const TFilterKlausel& TFilter::GetFilterKlausel(int index) const
{
    if (index < 0 || index >= Count())
        throw EModelError(QStringLiteral("Zu viele Filterklauseln"));
    return *FKlauseln[size_t(index)];
}

// A negative m_ausblenden means not set here, and the application's setting decides; 0 and
// positive values override it with no and yes.
bool TFilter::abgaengerAusblenden() const { return m_ausblenden >= 0 ? m_ausblenden > 0 : ApplicationData().AbgaengerAusblenden(); }

QString TFilter::tempTabellen(const QString& c, bool mitSonderpaed) const
{
    QString out;
    // temp_adr serves the alias a as well as va, and the contact aliases vkt to vkf are joined
    // through va, so they need the table too.
    if (enthaelt(c, {" a.", " va.", " vkt.", " vke.", " vkb.", " vkf."})) {
        out += adrTabelle("temp_adr", false, " WHERE a.Hauptwohnsitz=1");
        if (enthaelt(c, {" a."}))
            out += QStringLiteral("CREATE UNIQUE INDEX PersonId on temp_adr (PersonId); ") + kCrlf;
    }
    if (enthaelt(c, {" a2."}))
        out += adrTabelle("temp_adr2", true, " WHERE a.Hauptwohnsitz=2");
    if (enthaelt(c, {" a3."}))
        out += adrTabelle("temp_adr3", true, "");
    // Gives one row for each jahrgangsdaten id, with its names gathered into one text. The quoted
    // column lets sonderpaedBedingung search for a whole name. The flag must be the same one that
    // joins gets, or the join would name a table that was not created.
    if (mitSonderpaed && enthaelt(c, {" spae."}))
        out += QStringLiteral("CREATE Temporary Table TEMP_SONDERPAED ( select i.jahrgangsdatenid, GROUP_CONCAT(DISTINCT i.SonderpaedID) AS "
                              "SonderpaedBedarfIDs, GROUP_CONCAT(DISTINCT sp.bezeichnung) AS SonderpaedBedarf, GROUP_CONCAT(DISTINCT "
                              "Quote(i.SonderPaedID)) AS QuotedSonderPaedBedarfIDs, GROUP_CONCAT(DISTINCT Quote(sp.bezeichnung)) AS "
                              "QuotedSonderPaedBedarf FROM jgdsonderpaed i INNER JOIN sonderpaed sp ON (i.SonderpaedID = sp.id) GROUP BY "
                              "i.jahrgangsdatenid);") +
               kCrlf + QStringLiteral("CREATE INDEX jahrgangsdatenid on TEMP_SONDERPAED (jahrgangsdatenid);") + kCrlf;
    return out;
}

QString TFilter::attributJoins(const QString& c, bool updateForm)
{
    QString out;
    for (int i = 0; i < Count(); ++i) {
        const QString n = i == 0 ? QString() : QString::number(i);
        const QString t = QStringLiteral("at") + n, v = QStringLiteral("atw") + n;
        // A clause counts only if its aliases stand in the conditions, so clauses that gave no
        // condition get no join. The closing dot keeps at1 apart from at10.
        if (!c.contains(QLatin1Char(' ') + v + QLatin1Char('.')) && !c.contains(QLatin1Char(' ') + t + QLatin1Char('.')))
            continue;
        const QString a = FindEigenschaftsWert(FKlauseln[size_t(i)]->Feldname());
        // The names are added to the values already stored by the conditions, so the numbering
        // goes on: after two condition values the next marker is :fw2. The update form looks for
        // the bare name, the other one also for the name with # added.
        if (updateForm)
            out += QStringLiteral("left outer join attributtyp   %1 on ((%1.Bezeichnung = %2) and (%1.Deleted = false)) ").arg(t, m_werte.Neu(a));
        else
            out += QStringLiteral("left outer join attributtyp   %1 on (((%1.Bezeichnung = %2) or (%1.Bezeichnung = %3)) and (%1.Deleted = false)) ")
                       .arg(t, m_werte.Neu(a), m_werte.Neu(a + QLatin1Char('#')));
        // Has to follow the attributtyp join because it refers to that alias.
        out += QStringLiteral("left outer join attributwert  %1 on (%1.Schuelerid = s.id and %2.id = %1.TypID) ").arg(v, t) + kCrlf;
    }
    return out;
}

QString TFilter::joins(const QString& c, bool mitSonderpaed, bool updateForm)
{
    QString out;
    // The order of the table is kept since later joins refer to earlier aliases; gebl, for
    // example, needs gebli2 to stand before it.
    for (const TJoin& j : kJoins) {
        if (!mitSonderpaed && QLatin1String(j.join).startsWith(QLatin1String("TEMP_SONDERPAED")))
            continue;
        if (enthaelt(c, j.trigger))
            out += leftJoin(QString::fromLatin1(j.join));
    }
    return out + attributJoins(c, updateForm);
}

QString TFilter::kopf(TFilterBereich bereich) const
{
    const QString gruppen = QStringLiteral("Select Id, UpdateCount, Bezeichnung, LehrerId1, LehrerId2, Ganztagsunterricht, Jahrgangsstufe, "
                                           "Eingangsstufe, Integrationsklasse, Sprachlernklasse, Raum, Kombiklasse, StandortID, Klassenverbandart "
                                           "FROM gruppe gg where ");
    const QString belegung = QStringLiteral(" FROM belegung b INNER JOIN jahrgangsdaten j ON (b.JahrgangsdatenId=j.Id) INNER JOIN gruppe g ON "
                                            "(j.GruppeId=g.Id) INNER JOIN person p ON (j.SchuelerId=p.Id) WHERE (b.KursId = :KursId) and j.id in( "
                                            "SELECT distinct ja.id");
    // Apart from fbAnzahlSchuelerOhneGruppe, each head here leaves at least one bracket open for
    // the FROM block, joins and conditions that follow. wherePart closes it for the two temp_anz
    // areas, BuildFilterSQL for the others. Placeholders such as :SchuljahrId are not put into
    // m_werte here, so their values must be supplied separately.
    switch (bereich) {
    case fbAnzahlSchuelerOhneGruppe: return QStringLiteral("SELECT p.Geschlecht, COUNT(p.Id)");
    case fbAnzahlSchuljahr:
    case fbAnzahlSchulGliederung:
        return QStringLiteral("drop temporary table if exists temp_anz; create temporary table temp_anz ( Select distinct p.ID, p.Geschlecht");
    case fbSchulgliederung:
        return QStringLiteral("Select Id, UpdateCount, SchulformId FROM schulgliederung ssg where SchuljahrId = :SchuljahrId and exists ( "
                              "SELECT distinct sj.id");
    case fbGruppe: return gruppen + QStringLiteral("SchulgliederungId = :SchulgliederungId and exists ( SELECT distinct g.id");
    case fbGruppeNull: return gruppen + QStringLiteral("/*SchulgliederungId = :SchulgliederungId and */ exists ( SELECT distinct g.id");
    case fbJahrgangsdaten:
        return QStringLiteral("Select j.Id, j.Status, j.jahrgangsstufe, g.Klassenverbandart, p.Id PersonId, p.Rufname, p.Nachname, p.Geschlecht, "
                              "p.Titel AS AdelsTitel, p.AkadTitel, p.NamensZusatz FROM jahrgangsdaten j INNER JOIN person p ON (j.SchuelerId=p.Id) "
                              "INNER JOIN gruppe g on g.id = j.GruppeID where GruppeId = :Id and j.id in ( SELECT distinct ja.id");
    case fbSchuelerOhneGruppe:
        return QStringLiteral("Select p.Id, p.UpdateCount, Rufname, Nachname, Geschlecht, Geburtsdatum, Identnummer, (select count(jxx.id) FROM "
                              "jahrgangsdaten jxx where (jxx.schuelerid = sch.Id)) as _jgdCount FROM schueler sch INNER JOIN person p ON "
                              "(sch.Id=p.Id) where p.Id /*not*/ IN ( SELECT ja.SchuelerId");
    case fbKursJahrgangsdaten:
        return QStringLiteral("SELECT b.Id, b.UpdateCount, b.KursId, b.Von, b.Bis, b.Niveau, g.Bezeichnung, p.Nachname, p.Rufname, p.Vornamen, "
                              "p.Geschlecht, j.id as JGDID") +
               belegung;
    case fbKursBelegungCount: return QStringLiteral("SELECT count(b.Id) as Anzahl") + belegung;
    case fbKursBelegungCount2:
        // Three brackets stay open here: the table, the OR group and the subselect. BuildFilterSQL
        // closes the inner two before GROUP BY and the table after it.
        return QStringLiteral("Create temporary Table temp_BelCount ( SELECT k.SchulgliederungId, k.Id as kursid, count(bel.id) as Belegungszahl FROM "
                              "kurs k LEFT OUTER JOIN schulgliederung sg ON (k.SchulgliederungId=sg.Id) LEFT OUTER JOIN belegung bel ON (k.ID = "
                              "bel.KursId) LEFT OUTER JOIN jahrgangsdaten j on (bel.JahrgangsdatenID = j.id) WHERE ( (k.SchulgliederungId = "
                              ":MySchulgliederungId) OR ((sg.SchuljahrId = :MySchuljahrId) and (k.OffenerKurs=TRUE)) ) and ( j.id is null or j.id in( "
                              "SELECT distinct ja.id");
    case fbSchuelerFotoLoeschen:
        return QStringLiteral("Select j.Id, j.Status, j.jahrgangsstufe, p.Id PersonId, p.Rufname, p.Nachname, p.Geschlecht, p.Titel AS AdelsTitel, "
                              "p.AkadTitel, p.NamensZusatz FROM jahrgangsdaten j INNER JOIN person p ON (j.SchuelerId=p.Id) where j.id in ( SELECT "
                              "distinct ja.id");
    }
    return {};
}

QString TFilter::wherePart(TFilterBereich bereich, const QString& c) const
{
    // True when the conditions already name ja.Status, as they do when FMitAbgaengern is false.
    // The two temp_anz areas then add no second status test.
    const bool status = c.contains(QLatin1String("ja.Status"));
    const QString anzahl = QStringLiteral("select Geschlecht, count(Geschlecht) from temp_anz group by geschlecht");
    switch (bereich) {
    case fbAnzahlSchuelerOhneGruppe: return QStringLiteral(" where (  %1 and ( ja.GruppeID = -1) ) GROUP BY p.Geschlecht ").arg(c);
    case fbAnzahlSchuljahr:
        // The closing bracket and semicolon end the creation of temp_anz; the SELECT after it
        // counts the distinct persons gathered there by Geschlecht.
        return (!status && abgaengerAusblenden()
                    ? QStringLiteral("where %1 and ja.Status = 0 and sj.id = :Schuljahrid %2 );").arg(c, BuildFilterBefristeteVorgaenge_Schuljahr())
                    : QStringLiteral("where %1 and sj.id = :Schuljahrid  );").arg(c)) +
               kCrlf + anzahl;
    case fbAnzahlSchulGliederung:
        return (!status && abgaengerAusblenden()
                    ? QStringLiteral("where %1 and ja.Status = 0 and sj.id = :Schuljahrid and sg.id = :Schulgliederungid %2 );")
                          .arg(c, BuildFilterBefristeteVorgaenge_SchulGliederung())
                    : QStringLiteral("where %1 and sj.id = :Schuljahrid and sg.id = :Schulgliederungid );").arg(c)) +
               kCrlf + anzahl;
    // Ties the subselect to the row of the outer statement; without it EXISTS would be true for
    // every row as soon as one record matched anywhere.
    case fbSchulgliederung: return QStringLiteral("where %1 and sg.id = ssg.id ").arg(c);
    case fbGruppe:
    case fbGruppeNull:
        return status && abgaengerAusblenden() ? QStringLiteral("where %1 and  g.id = gg.id %2 ").arg(c, BuildFilterBefristeteVorgaenge_SchulGliederung())
                                               : QStringLiteral("where %1 and  g.id = gg.id  ").arg(c);
    case fbSchuelerOhneGruppe: return QStringLiteral("where ( %1 and ( ja.GruppeID = -1)  ) ").arg(c);
    // Serves the areas whose head selects from jahrgangsdaten under the alias j.
    default: return QStringLiteral("where %1 and  ja.GruppeId = j.GruppeID    ").arg(c);
    }
}

QString TFilter::BuildFilterSQL(TFilterBereich bereich)
{
    fBereich = bereich;
    fSQLCode.clear();
    // Comes first because the tables and joins below are chosen from this text. It can throw on
    // content that does not fit its type, and fSQLCode then stays empty.
    QString c = GetFeldConditions(true);
    // Without any condition every row is read.
    if (c.isEmpty())
        c = QStringLiteral(" ( 1 = 1 ) ");
    QString sql;
    // Temporary tables last as long as the connection, so those of an earlier build would make the
    // CREATE statements fail.
    for (const char* t : {"temp_adr", "temp_adr2", "temp_adr3", "temp_BelCount", "TEMP_SONDERPAED"})
        sql += QStringLiteral("DROP TEMPORARY TABLE IF EXISTS %1;").arg(QLatin1String(t)) + kCrlf;
    sql += tempTabellen(c, true);
    sql += kopf(bereich) + kCrlf + kFromBlock + joins(c, true, false) + wherePart(bereich, c);
    // Relies on the enum order: the areas up to this one must be those whose text needs no further
    // closing bracket after wherePart.
    if (bereich <= fbAnzahlSchulGliederung)
        sql += QStringLiteral(" ; ") + kCrlf;
    else if (bereich == fbKursBelegungCount2)
        sql += QStringLiteral(") )");
    else
        sql += QStringLiteral(") ;");
    // The helper table then holds the count for each course, and the second statement lists the
    // courses with it. The LEFT OUTER JOIN keeps a course without a row there, with a NULL count.
    if (bereich == fbKursBelegungCount2)
        sql += kCrlf + QStringLiteral("GROUP BY k.SchulgliederungId, k.Id);") + kCrlf + kCrlf +
               QStringLiteral("SELECT k.SchulgliederungId, k.Id, k.UpdateCount, k.Bezeichnung, k.Spezial, k.TypId, k.FachId, k.Von, k.Bis, "
                              "k.LehrerId, k.Niveau, k.OffenerKurs, k.Art, k.GrWechsel, k.Wochentag, tb.Belegungszahl FROM kurs k LEFT OUTER JOIN "
                              "schulgliederung sg ON (k.SchulgliederungId=sg.Id) LEFT OUTER JOIN temp_BelCount tb ON (k.ID = tb.KursId) WHERE ( "
                              "(k.SchulgliederungId = :MySchulgliederungId) OR ((sg.SchuljahrId = :MySchuljahrId) and (k.OffenerKurs=TRUE)) ) ORDER BY "
                              "k.Bezeichnung, k.Von");
    fSQLCode = sql;
    return sql;
}

QString TFilter::BuildUpdateSQL(const QString& cUpdateSQL, const QString& cZusatzWhere)
{
    QString c = GetFeldConditions(true);
    if (c.isEmpty())
        c = QStringLiteral(" ( 1 = 1 ) ");
    QString sql;
    for (const char* t : {"temp_adr", "temp_adr2", "temp_adr3"})
        sql += QStringLiteral("DROP TEMPORARY TABLE IF EXISTS %1;").arg(QLatin1String(t)) + kCrlf;
    sql += tempTabellen(c, false);
    // cUpdateSQL must know the record to change under the alias j, and cZusatzWhere has to bring
    // its own AND, since both are set next to fixed text. The two false flags belong together: no
    // TEMP_SONDERPAED table is created, so none is joined.
    sql += cUpdateSQL + QStringLiteral(" where j.id in ( Select Distinct ja.id ") + kCrlf + kFromBlock + joins(c, false, true) +
           QStringLiteral("where %1 %2  ").arg(c, cZusatzWhere) + QStringLiteral(") ;");
    return sql;
}

QString TFilter::BuildFilterSQLForVirt()
{
    // In this form attribute conditions carry their own subselects, so no at and atw joins are
    // needed. The text only serves to find aliases and is not returned, but its values are now in
    // m_werte.
    const QString c = GetFeldConditions(false);
    // An alias already joined by GetFeldJoins must not be joined again, as SQL refuses the same
    // alias twice in one FROM.
    const auto erlaubt = [this](const char* alias) { return !fstrPrefix.contains(QLatin1String(alias), Qt::CaseInsensitive); };
    QString out;
    const auto join = [&](std::initializer_list<const char*> trigger, const char* alias, const char* text) {
        if (enthaelt(c, trigger) && erlaubt(alias))
            out += leftJoin(QString::fromLatin1(text));
    };
    join({" skt."}, "skt", joinVon("skt"));
    join({" ske."}, "ske", joinVon("ske"));
    join({" skb."}, "skb", joinVon("skb"));
    join({" skf."}, "skf", joinVon("skf"));
    join({" sknt."}, "sknt", joinVon("sknt"));
    join({" a3."}, "a3", joinVon("a3"));
    join({" sv.", " v.", " vp.", " va.", " vkt.", " vke.", " vkb.", " vkf."}, "sv", joinVon("sv"));
    join({" v.", " vp.", " va.", " vkt.", " vke.", " vkb.", " vkf."}, "v", joinVon("v"));
    // The address hangs on v.Id here, without vp, and the contacts below on sv.VerantwortlicherId,
    // without va. No temporary table is created here: the statement that takes these joins must
    // find temp_adr3 already there.
    join({"va.Ortsname", "va.PLZ", "va.Strasse"}, "va", "temp_adr3 va ON (va.PersonId=v.Id)");
    join({" vkt."}, "vkt", "kontakt vkt on (vkt.personID = sv.VerantwortlicherId) and (vkt.art = 0)");
    join({" vke."}, "vke", "kontakt vke on (vke.personID = sv.VerantwortlicherId) and (vke.art = 1)");
    join({" vkb."}, "vkb", "kontakt vkb on (vkb.personID = sv.VerantwortlicherId) and (vkb.art = 2)");
    join({" vkf."}, "vkf", "kontakt vkf on (vkf.personID = sv.VerantwortlicherId) and (vkf.art = 3)");
    join({" bv."}, "bv", joinVon("bv"));
    return out;
}

QString TFilter::FindJoinClause(const QString& feldname, QString& join) const
{
    join.clear();
    const TTempFieldDef* f = FindFilterFeld(feldname, true);
    if (!f)
        return {};
    const QString tab = QString::fromLatin1(f->srcTab), alias = QString::fromLatin1(f->Prefix);
    // The comparisons below use the catalogue's first name, so they hold for either name by which
    // the field was asked for.
    const QString name = QString::fromLatin1(f->KolViSAlias);
    if (name == QLatin1String("SchuelerEMail"))
        join = QStringLiteral("LEFT OUTER JOIN %1 %2 on (%2.PersonID= p.ID and %2.Art = 1)").arg(tab, alias) + kCrlf;
    else if (name == QLatin1String("SchuelerKontaktBerichtsStufe") || name == QLatin1String("SchuelerKontaktNurIntern"))
        join = QStringLiteral("LEFT OUTER  JOIN %1 %2 on (%2.PersonID= p.ID)").arg(tab, alias) + kCrlf;
    else if (name == QLatin1String("SchuelerTelefon1") || name == QLatin1String("SchuelerTelefon2") ||
             name == QLatin1String("SchuelerBankverbindung") || name == QLatin1String("SchuelerFax")) {
        // The numbers are those of the skt, ske, skb and skf joins in kJoins: 0 for both telephone
        // fields, 2 for the bank details and 3 for fax, with 1 for e-mail handled above.
        const int art = name == QLatin1String("SchuelerBankverbindung") ? 2 : name == QLatin1String("SchuelerFax") ? 3 : 0;
        join = QStringLiteral("LEFT OUTER  JOIN %1 %2 on (%2.PersonID= p.ID and %2.Art = %3)").arg(tab, alias).arg(art) + kCrlf;
    }
    return alias;
}

QString TFilter::GetFeldJoins()
{
    fstrPrefix.clear();
    QString out;
    for (const auto& k : FKlauseln) {
        if (k->Feldname().isEmpty())
            continue;
        QString join;
        const QString alias = FindJoinClause(k->Feldname(), join);
        // Several fields can share a table alias, so the join is taken from the first of them and
        // skipped for the rest.
        if (alias.isEmpty() || fstrPrefix.contains(alias))
            continue;
        out += join;
        fstrPrefix << alias;
    }
    return out;
}

// The namespace prefix is needed: without it the name would find this member first and the call
// would run into itself without end.
QString TFilter::BuildFilterBefristeteVorgaenge_Schuljahr() { return orvik::BuildFilterBefristeteVorgaenge_Schuljahr(); }
QString TFilter::BuildFilterBefristeteVorgaenge_SchulGliederung() { return orvik::BuildFilterBefristeteVorgaenge_SchulGliederung(); }
QString TFilter::BuildFilterBefristeteVorgaenge_SchulGliederung_Gruppe() { return orvik::BuildFilterBefristeteVorgaenge_SchulGliederung_Gruppe(); }
QString TFilter::BuildFilterBefristeteVorgaenge_Gruppe() { return orvik::BuildFilterBefristeteVorgaenge_Gruppe(); }
QString TFilter::BuildFilterBefristeteVorgaenge_Kurs() { return orvik::BuildFilterBefristeteVorgaenge_Kurs(); }
QString TFilter::BuildFilterBefristeteVorgaenge_Kurs2() { return orvik::BuildFilterBefristeteVorgaenge_Kurs2(); }

} // namespace orvik
