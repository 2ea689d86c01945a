// The person picker and the finders of pupils, teachers and guardians.
#include "datamodel/applicationdata.h"
#include "datamodel/lehrerliste.h"
#include "datamodel/lehrerreferenzliste.h"
#include "datamodel/schuelerliste.h"
#include "datamodel/schuelerreferenzliste.h"
#include "datamodel/verantwortlicherreferenzliste.h"
#include "datamodel/visownedqry.h"
#include "datamodel/visregistrierung.h"

namespace orvik {

namespace {

// Inserted as %1 into each statement of the person picker. It needs the alias p for person, and
// the unqualified columns must stay unambiguous among the joined tables. Titel is renamed because
// the row step reads it as AdelsTitel.
const QString kPersonSpalten = QStringLiteral("p.Id, p.Deleted, p.UpdateCount, Rufname, Nachname, Titel AS AdelsTitel, AkadTitel, Geburtsdatum, "
                                              "Geschlecht, Namenszusatz, Identnummer");
// Starts with "and", so it can only follow an existing condition, and it needs the alias l for
// lehrer. An exit date equal to the bound moment already hides the teacher, since only later dates
// pass. Its placeholder has to be bound whenever this text is used.
const QString kLehrerSichtbar = QStringLiteral(" and (not l.zzbeurlaubt) and ((l.abgeordnetan = '') or (l.abgeordnetan is null)) and "
                                               "((Abgang is null) or (Abgang > :LehrerAbgangsdatum))");

// One reader for three kinds of list: the run-time class of the list chooses the statement, and
// the filled id column of each row chooses the class of the person. The list and the hiding flag
// are held as members because SQL and SetupParams receive neither.
class TVisPersonAussuchen_ReadPK : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TPersonenListe*>(&o) && o.ObjectState() == posEmpty; }
    QString SQL() const override { return sqlFor(m_liste); }
    QStringList Statements() const override
    {
        TSchuelerListe s;
        TLehrerListe l;
        TPersonenListe p;
        TPersonenListe sg;
        // Any value from 0 up selects the variant with the inner join on SgID. The number itself
        // does not appear in the text, so 1 serves as a sample.
        sg.SchulgliederungID = 1;
        return {sqlFor(&s, false), sqlFor(&l, true), sqlFor(&p, true), sqlFor(&sg, false)};
    }
    void Execute(TtiObject& o) override
    {
        // Both members must be set before the base class runs, as it calls SQL and SetupParams at
        // once. Reading the flag a single time also keeps the two in step: a change in between
        // would leave LehrerAbgangsdatum in the text without a value, or the reverse.
        m_liste = static_cast<TPersonenListe*>(&o);
        m_ausblenden = ApplicationData().AbgaengerAusblenden();
        TVisOwnedQrySelect::Execute(o);
    }

protected:
    QString sqlFor(const TPersonenListe* liste) const { return sqlFor(liste, m_ausblenden); }
    static QString sqlFor(const TPersonenListe* liste, bool ausblenden)
    {
        // The derived lists are tested first, because the general statement below serves whatever
        // is left. The pupils offered here are those without a group entry of status 0 and without
        // an exit date, where a date before 1910 counts as none. The hiding flag has no effect on
        // them.
        if (dynamic_cast<const TSchuelerListe*>(liste))
            return QStringLiteral("SELECT   NULL as VerantwortlicherId, s.Id as SchuelerId, NULL as LehrerId, %1 FROM   person p   INNER JOIN "
                                  "schueler s ON (p.Id=s.Id) WHERE   (NOT p.Deleted) AND s.Id NOT IN (SELECT SchuelerId FROM jahrgangsdaten WHERE "
                                  "GruppeId IS NOT NULL AND Status = 0) AND (s.Abgangsdatum IS NULL OR s.Abgangsdatum < '1910-01-01')")
                .arg(kPersonSpalten);
        // Left empty when nobody is hidden, so the text then contains no LehrerAbgangsdatum
        // placeholder.
        const QString lehrerBedingung = ausblenden ? kLehrerSichtbar : QString();
        if (dynamic_cast<const TLehrerListe*>(liste))
            return QStringLiteral("SELECT   NULL as VerantwortlicherId, NULL as SchuelerId, l.Id as LehrerId, %1 FROM   person p INNER JOIN lehrer l "
                                  "ON (p.Id=l.Id) WHERE   (NOT p.Deleted)%2")
                .arg(kPersonSpalten, lehrerBedingung);
        // A negative SchulgliederungID means no restriction. The null test matters when SQL is
        // asked for before the first visit, while m_liste is still null: the unrestricted text is
        // returned then.
        const bool mitSg = liste && liste->SchulgliederungID >= 0;
        const QString sgJoin = mitSg ? QStringLiteral("INNER JOIN schulgliederung sg ON (sg.Id = g.SchulgliederungId AND sg.ID = :SgID)")
                                     : QStringLiteral("left outer join schulgliederung sg ON (sg.Id = g.SchulgliederungId)");
        // The join chosen above is put in here first, and the finished chain then goes into the
        // guardian and the pupil part as %3. A change to it therefore affects both, but not the
        // teacher part.
        const QString jahr = QStringLiteral("LEFT JOIN jahrgangsdaten ja ON (ja.SchuelerId = s.Id AND ja.status=0) LEFT JOIN gruppe g ON "
                                            "(g.Id = ja.GruppeId) %1 LEFT JOIN schuljahr sj ON (sj.id = sg.schuljahrID) ")
                                 .arg(sgJoin);
        // The parts must have the same number of columns, so the teacher part pads
        // SchulgliederungID and GruppeID with NULL. UNION drops equal rows: a guardian of two
        // children in one group appears once, while children in two groups give two rows because
        // GruppeID differs. The condition on sj.aktuell also removes guardians and pupils whose
        // left joins found no current school year.
        return QStringLiteral("SELECT   NULL as VerantwortlicherId, NULL as SchuelerId, l.Id as LehrerId, %1, NULL as SchulgliederungID, NULL as "
                              "GruppeID FROM   person p LEFT JOIN lehrer l ON (p.Id=l.Id) WHERE   (NOT p.Deleted)%2 "
                              "UNION SELECT   v.Id as VerantwortlicherId, NULL as SchuelerId, NULL as LehrerId, %1, sg.ID as SchulgliederungID, "
                              "g.id as GruppeID FROM   person p LEFT JOIN schuelerverantwortlicher v ON (p.Id=v.VerantwortlicherId) LEFT JOIN "
                              "schueler s ON (s.Id=v.SchuelerID) %3 WHERE   NOT p.Deleted and sj.aktuell = 1 "
                              "UNION SELECT   NULL as VerantwortlicherId, s.Id as SchuelerId, NULL as LehrerId, %1, sg.ID as SchulgliederungID, "
                              "g.id as GruppeID FROM   person p LEFT JOIN schueler s ON (s.Id=p.Id) %3 WHERE   NOT p.Deleted and sj.aktuell = 1")
            .arg(kPersonSpalten, lehrerBedingung.isEmpty() ? QString() : QStringLiteral(" AND l.Id IS NOT NULL") + lehrerBedingung, jahr);
    }
    void SetupParams(TVisQuery& q) override
    {
        // Repeats the choice made in sqlFor, so that a value is bound just when the text has its
        // placeholder. The pupil statement has neither of the two, and the teacher statement has
        // no SgID. A new variant in sqlFor needs the matching change here.
        if (m_ausblenden && !dynamic_cast<TSchuelerListe*>(m_liste))
            q.SetParamDateTime(QStringLiteral("LehrerAbgangsdatum"), QDateTime::currentDateTime());
        if (m_liste->SchulgliederungID >= 0 && !dynamic_cast<TSchuelerListe*>(m_liste) && !dynamic_cast<TLehrerListe*>(m_liste))
            q.SetParamInteger(QStringLiteral("SgID"), m_liste->SchulgliederungID);
    }
    void MapRowToObject(TVisQuery& q) override
    {
        // Each part of the statement fills at most one of the three id columns, so the order of
        // the tests does not decide between roles. Without hiding, the left join in the teacher
        // part also returns persons who are no teachers; all three ids are NULL there and the row
        // is skipped.
        TPerson* p = nullptr;
        if (!q.FieldIsNull(QStringLiteral("SchuelerId")))
            p = new TSchueler;
        else if (!q.FieldIsNull(QStringLiteral("LehrerId")))
            p = new TLehrer;
        else if (!q.FieldIsNull(QStringLiteral("VerantwortlicherId")))
            p = new TVerantwortlicher;
        else
            return;
        BeginItem(*p);
        // Until AddItem the person belongs to no list and Undo does not know it, so an exception
        // from a conversion has to free it here.
        try {
            p->OID() = TtiOID(q.FieldAsInteger(QStringLiteral("Id")));
            p->SetUpdateCount(q.FieldAsInteger(QStringLiteral("UpdateCount")));
            p->SetRufname(q.FieldAsString(QStringLiteral("Rufname")));
            p->SetNachname(q.FieldAsString(QStringLiteral("Nachname")));
            p->SetAdelsTitel(q.FieldAsString(QStringLiteral("AdelsTitel")));
            p->SetAkadTitel(q.FieldAsString(QStringLiteral("AkadTitel")));
            const QDateTime geb = q.FieldAsDateTime(QStringLiteral("Geburtsdatum"));
            // Drops the time of day: 12 May 2001 14:30 becomes 12 May 2001 at the start of the
            // day. A missing date stays an invalid QDateTime.
            p->SetGeburtsdatum(geb.isValid() ? geb.date().startOfDay() : QDateTime());
            p->SetGeschlecht(GeschlechtFromText(q.FieldValue(QStringLiteral("Geschlecht"))));
            p->SetNamenszusatz(q.FieldAsString(QStringLiteral("Namenszusatz")));
            p->SetIdentNummer(q.FieldAsString(QStringLiteral("Identnummer")));
        } catch (...) {
            delete p;
            throw;
        }
        const bool geloescht = q.FieldValue(QStringLiteral("Deleted")).toString() == QLatin1String("1");
        AddItem(*m_liste, p);
        // Without this entry Final would make the person posClean. Here it ends as posPK, or as
        // posDeleted if the row says so.
        SetFinalState(*p, geloescht ? posDeleted : posPK);
    }

private:
    TPersonenListe* m_liste = nullptr;
    bool m_ausblenden = false;
};

// One top-down pass over the list only.
class TVisFindenBase : public TVisOwnedQrySelect {
public:
    // The answer is false for each object, not just for lists. A finder list is therefore reached
    // only as the start of the walk, and the entries just added are not visited in turn.
    bool ContinueBelow(const TtiObject& o) const override
    {
        Q_UNUSED(o);
        return false;
    }
};

// Joins the non-empty name parts found under a column prefix. With the prefix L1 and the values
// "Dr.", "", "von" and "Berg" it gives "Dr. von Berg " with a blank at the end, which the caller
// has to trim. If all four are empty the result is empty, which the caller uses as its test for a
// second teacher.
QString teilText(const TVisQuery& q, const QString& praefix)
{
    QString s;
    for (const char* f : {"AkadTitel", "Titel", "Namenszusatz", "Nachname"}) {
        const QString t = q.FieldAsString(praefix + QString::fromLatin1(f));
        if (!t.isEmpty())
            s += t + QLatin1Char(' ');
    }
    return s;
}

class TVisSchuelerFindenListe_Read : public TVisFindenBase {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TSchuelerReferenzListe*>(&o) && o.ObjectState() == posEmpty; }
    QString SQL() const override { return sqlFor(m_ausblenden); }
    QStringList Statements() const override { return {sqlFor(false), sqlFor(true)}; }
    void Execute(TtiObject& o) override
    {
        // Read before the base class asks for SQL, which depends on it. The placeholders are the
        // same in both variants, so SetupParams needs no case for it.
        m_ausblenden = ApplicationData().AbgaengerAusblenden();
        TVisFindenBase::Execute(o);
    }

protected:
    static QString sqlFor(bool ausblenden)
    {
        // The subquery picks at most one year-data entry per pupil, so the entry adds no further
        // rows for that pupil. It looks only at the current school year and the six statuses, and
        // takes the latest end date, with 999999 put in for a missing one, then the highest id.
        // Pupils without such an entry stay in the result with NULL in the year, group and teacher
        // columns, because the outer joins are left joins.
        QString s = QStringLiteral(
            "SELECT   p.Id, p.Nachname, p.Vornamen, p.Rufname, p.Geschlecht, j.Id AS JahrgangsdatenId, j.Status, g.Id AS GruppeId, "
            "g.Bezeichnung AS GruppeBezeichnung, g.Jahrgangsstufe, sg.Id AS SchulgliederungId, sf.Kuerzel AS SchulformKuerzel, "
            "sj.Id AS SchuljahrId, sj.Bezeichnung AS SchuljahrBezeichnung, "
            "l1.AkadTitel AS L1AkadTitel, l1.Titel AS L1Titel, l1.Namenszusatz AS L1Namenszusatz, l1.Nachname AS L1Nachname, "
            "l2.AkadTitel AS L2AkadTitel, l2.Titel AS L2Titel, l2.Namenszusatz AS L2Namenszusatz, l2.Nachname AS L2Nachname "
            "FROM   person p INNER JOIN schueler s ON (s.Id = p.Id) "
            "LEFT JOIN jahrgangsdaten j ON (j.Id = (SELECT jj.Id FROM jahrgangsdaten jj INNER JOIN gruppe gg ON (gg.Id = jj.GruppeId) "
            "INNER JOIN schulgliederung sgg ON (sgg.Id = gg.SchulgliederungId) INNER JOIN schuljahr sjj ON (sjj.Id = sgg.SchuljahrId) "
            "WHERE jj.SchuelerId = p.Id AND sjj.Aktuell = 1 AND jj.Status IN (:jgdsNormal, :jgdsAbgang, :jgdsUebergang, :jgdsUeberweisung, "
            ":jgdsUebergangInnerhalbSchule, :jgdsUeberweisungInnerhalbSchule) ORDER BY IFNULL(jj.enddatum, 999999) desc, jj.id desc LIMIT 1)) "
            "LEFT JOIN gruppe g ON (g.Id = j.GruppeId) LEFT JOIN schulgliederung sg ON (sg.Id = g.SchulgliederungId) "
            "LEFT JOIN schulform sf ON (sf.Id = sg.SchulformId) LEFT JOIN schuljahr sj ON (sj.Id = sg.SchuljahrId) "
            "LEFT JOIN person l1 ON (l1.Id = g.LehrerId1) LEFT JOIN person l2 ON (l2.Id = g.LehrerId2)");
        // Leaves out pupils with a matching temporary event today; BETWEEN includes both the first
        // and the last day. The test for a non-null SchuelerId is needed because NOT IN against a
        // set containing NULL is never true, and one such row would empty the whole result.
        if (ausblenden)
            s += QStringLiteral(" WHERE   p.Id NOT IN (SELECT bv.SchuelerId FROM befristetervorgang bv WHERE bv.SchuelerId IS NOT NULL AND "
                                "curdate() between  bv.Von and bv.bis AND (bv.Vorgang LIKE '%ausland%' OR bv.Vorgang LIKE '%leraustausch%' OR "
                                "bv.Vorgang LIKE '%Abwesenheit%' OR bv.Vorgang LIKE '%Beurlaubung%'))");
        return s;
    }
    void SetupParams(TVisQuery& q) override
    {
        // The statuses are bound from the enumeration, so the text holds no fixed numbers. Each of
        // the six placeholders in the subquery needs its line here.
        q.SetParamInteger(QStringLiteral("jgdsNormal"), jgdsNormal);
        q.SetParamInteger(QStringLiteral("jgdsAbgang"), jgdsAbgang);
        q.SetParamInteger(QStringLiteral("jgdsUebergang"), jgdsUebergang);
        q.SetParamInteger(QStringLiteral("jgdsUeberweisung"), jgdsUeberweisung);
        // Placeholder and enumerator differ in the case of one letter. The string has to follow
        // the statement text, the constant the enumeration.
        q.SetParamInteger(QStringLiteral("jgdsUebergangInnerhalbSchule"), jgdsUeberganginnerhalbSchule);
        q.SetParamInteger(QStringLiteral("jgdsUeberweisungInnerhalbSchule"), jgdsUeberweisungInnerhalbSchule);
    }
    void MapRowToObject(TVisQuery& q) override
    {
        auto* r = new TSchuelerReferenz;
        r->OID() = TtiOID(q.FieldAsInteger(QStringLiteral("Id")));
        r->Nachname = q.FieldAsString(QStringLiteral("Nachname"));
        r->Vornamen = q.FieldAsString(QStringLiteral("Vornamen"));
        r->Rufname = q.FieldAsString(QStringLiteral("Rufname"));
        // The new entry is in no list yet, so it must be deleted here before the exception goes
        // on.
        try {
            r->Geschlecht = GeschlechtFromText(q.FieldValue(QStringLiteral("Geschlecht")));
        } catch (...) {
            delete r;
            throw;
        }
        r->Status = TJahrgangsdatenStatus(q.FieldAsInteger(QStringLiteral("Status")));
        r->JahrgangsdatenId = TtiOID::FromVariant(q.FieldValue(QStringLiteral("JahrgangsdatenId")));
        r->GruppeId = TtiOID::FromVariant(q.FieldValue(QStringLiteral("GruppeId")));
        r->GruppeBezeichnung = q.FieldAsString(QStringLiteral("GruppeBezeichnung"));
        // NULL becomes -1, which keeps a missing year level apart from a stored 0.
        r->Jahrgangsstufe = q.FieldIsNull(QStringLiteral("Jahrgangsstufe")) ? -1 : int(q.FieldAsInteger(QStringLiteral("Jahrgangsstufe")));
        r->SchulgliederungId = TtiOID::FromVariant(q.FieldValue(QStringLiteral("SchulgliederungId")));
        r->SchulformKuerzel = q.FieldAsString(QStringLiteral("SchulformKuerzel"));
        r->SchuljahrId = TtiOID::FromVariant(q.FieldValue(QStringLiteral("SchuljahrId")));
        r->SchuljahrBezeichnung = q.FieldAsString(QStringLiteral("SchuljahrBezeichnung"));
        // The comma is added only when there is a second teacher. The final trimming removes the
        // blank that teilText leaves at the end, so "Dr. Berg " is stored as "Dr. Berg".
        QString lehrer = teilText(q, QStringLiteral("L1"));
        const QString zweiter = teilText(q, QStringLiteral("L2"));
        if (!zweiter.isEmpty())
            lehrer += QStringLiteral(", ") + zweiter;
        r->KlassenLehrer = lehrer.trimmed();
        AddItem(static_cast<TSchuelerReferenzListe&>(*Visited), r);
    }

private:
    bool m_ausblenden = false;
};

// Only deleted persons are filtered out. Leave, entry date, exit date and secondment are handed
// over as fields, so teachers who have left or are on leave are in the list too and the user of
// the list must sort them out. AbgaengerAusblenden has no influence here.
class TVisLehrerFindenListe_Read : public TVisFindenBase {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TLehrerReferenzListe*>(&o) && o.ObjectState() == posEmpty; }
    QString SQL() const override
    {
        return QStringLiteral("SELECT   p.Id LehrerId, p.Nachname, p.Rufname, p.Geschlecht,   l.zzBeurlaubt, l.Zugang, l.Abgang, l.AbgeordnetAn,   "
                              "l.DienstbezeichnungId  FROM   person p INNER JOIN lehrer l ON (p.Id=l.Id) WHERE (deleted=0) ");
    }

protected:
    void MapRowToObject(TVisQuery& q) override
    {
        auto* r = new TLehrerReferenz;
        // The identifier comes from the column named LehrerId, the alias this statement gives to
        // p.Id. It is the person's id, which the join makes equal to the teacher's.
        r->OID() = TtiOID(q.FieldAsInteger(QStringLiteral("LehrerId")));
        r->Nachname = q.FieldAsString(QStringLiteral("Nachname"));
        r->Rufname = q.FieldAsString(QStringLiteral("Rufname"));
        try {
            r->Geschlecht = GeschlechtFromText(q.FieldValue(QStringLiteral("Geschlecht")));
        } catch (...) {
            delete r;
            throw;
        }
        r->zzBeurlaubt = q.FieldAsBoolean(QStringLiteral("zzBeurlaubt"));
        r->Zugang = q.FieldAsDateTime(QStringLiteral("Zugang"));
        r->Abgang = q.FieldAsDateTime(QStringLiteral("Abgang"));
        r->AbgeordnetAn = q.FieldAsString(QStringLiteral("AbgeordnetAn"));
        r->DienstbezeichnungId = TtiOID::FromVariant(q.FieldValue(QStringLiteral("DienstbezeichnungId")));
        AddItem(static_cast<TLehrerReferenzListe&>(*Visited), r);
    }
};

// Gives one entry per guardian link and year-data entry of the pupil, not one per guardian. A link
// 5 whose pupil has entries in two school years produces two items, both with OID 5. The WHERE
// clause drops links without group, school division or year, so those left joins act as inner
// ones, while a missing person record does not remove the row.
class TVisVerantwortlichenListe_Read : public TVisFindenBase {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TVerantwortlicherReferenzListe*>(&o) && o.ObjectState() == posEmpty; }
    QString SQL() const override
    {
        return QStringLiteral(
            "SELECT   v.Id, v.VerantwortlicherId, v.SchuelerId, pv.Nachname, pv.Vornamen, pv.Rufname, pv.Geschlecht, ps.Nachname AS "
            "SchuelerNachname, ps.Vornamen AS SchuelerVornamen, ps.Rufname AS SchuelerRufname, ps.Geschlecht AS SchuelerGeschlecht, "
            "j.Status, j.Id AS JahrgangsdatenId, g.Id AS GruppeId, g.Bezeichnung AS Gruppe, sj.Id AS SchuljahrId, sj.Bezeichnung AS Schuljahr, "
            "sj.Aktuell, sg.Id AS SchulgliederungId, sf.Kuerzel AS SchulformKuerzel "
            "FROM   schuelerverantwortlicher v LEFT JOIN person pv ON (pv.Id = v.VerantwortlicherId) LEFT JOIN person ps ON (ps.Id = v.SchuelerId) "
            "LEFT JOIN jahrgangsdaten j ON (j.SchuelerId = v.SchuelerId) LEFT JOIN gruppe g ON (g.Id = j.GruppeId) "
            "LEFT JOIN schulgliederung sg ON (sg.Id = g.SchulgliederungId) LEFT JOIN schuljahr sj ON (sj.Id = sg.SchuljahrId) "
            "LEFT JOIN schulform sf ON (sf.Id = sg.SchulformId) WHERE   sj.Id IS NOT NULL AND sg.Id IS NOT NULL AND g.Id IS NOT NULL "
            "ORDER BY   pv.Nachname, pv.Rufname, v.VerantwortlicherID, ps.Nachname, ps.Rufname");
    }

protected:
    void MapRowToObject(TVisQuery& q) override
    {
        auto* r = new TVerantwortlicherReferenz;
        const auto oid = [&q](const char* n) { return TtiOID::FromVariant(q.FieldValue(QString::fromLatin1(n))); };
        // This is the id of the link between guardian and pupil. The guardian's own person id goes
        // into VerantwortlicherID further down, and the two must not be mixed up.
        r->OID() = oid("Id");
        r->Nachname = q.FieldAsString(QStringLiteral("Nachname"));
        r->Vornamen = q.FieldAsString(QStringLiteral("Vornamen"));
        r->Rufname = q.FieldAsString(QStringLiteral("Rufname"));
        r->SchuelerNachname = q.FieldAsString(QStringLiteral("SchuelerNachname"));
        r->SchuelerVornamen = q.FieldAsString(QStringLiteral("SchuelerVornamen"));
        r->SchuelerRufname = q.FieldAsString(QStringLiteral("SchuelerRufname"));
        // Both conversions come before AddItem and share one handler, so a failure in either frees
        // the entry exactly once.
        try {
            r->Geschlecht = GeschlechtFromText(q.FieldValue(QStringLiteral("Geschlecht")));
            r->SchuelerGeschlecht = GeschlechtFromText(q.FieldValue(QStringLiteral("SchuelerGeschlecht")));
        } catch (...) {
            delete r;
            throw;
        }
        r->SchuelerStatus = TJahrgangsdatenStatus(q.FieldAsInteger(QStringLiteral("Status")));
        r->Gruppe = q.FieldAsString(QStringLiteral("Gruppe"));
        r->Schuljahr = q.FieldAsString(QStringLiteral("Schuljahr"));
        r->SchulformKuerzel = q.FieldAsString(QStringLiteral("SchulformKuerzel"));
        r->Aktuell = q.FieldAsBoolean(QStringLiteral("Aktuell"));
        r->SchuelerID = oid("SchuelerId");
        r->SchuljahrID = oid("SchuljahrId");
        r->SchulgliederungID = oid("SchulgliederungId");
        r->GruppeID = oid("GruppeId");
        r->JahrgangsdatenID = oid("JahrgangsdatenId");
        r->VerantwortlicherID = oid("VerantwortlicherId");
        AddItem(static_cast<TVerantwortlicherReferenzListe&>(*Visited), r);
    }
};

} // namespace

// Each reader gets a task name of its own, so a run of one finder does not set off the others. A
// caller has to start the task that belongs to its kind of list; with another of these tasks no
// reader here accepts the list and it stays empty.
void RegisterVisPersonAussuchen(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisPersonAussuchen_ReadPK>(m, "SelectTask_ReadPK", "TVisPersonAussuchen_ReadPK");
    RegisterVisitorClass<TVisSchuelerFindenListe_Read>(m, "FindenSchuelerTask_Read", "TVisSchuelerFindenListe_Read");
    RegisterVisitorClass<TVisLehrerFindenListe_Read>(m, "FindenLehrerTask_Read", "TVisLehrerFindenListe_Read");
    RegisterVisitorClass<TVisVerantwortlichenListe_Read>(m, "FindenVerantwortlicheTask_Read", "TVisVerantwortlichenListe_Read");
}

void RegisterVisVerantwortlicheRead(TPersistenceManager& m)
{
    // The guardian finder's reader in the read task (no list of the model runs it).
    RegisterVisitorClass<TVisVerantwortlichenListe_Read>(m, "StandardTask_Read", "TVisVerantwortliche_Read");
}

} // namespace orvik
