// Visitors of the courses (table kurs), their enrolled pupils and their
// enrolment counts.
#include "datamodel/applicationdata.h"
#include "datamodel/befristetevorgaenge.h"
#include "datamodel/fach.h"
#include "datamodel/kurseliste.h"
#include "datamodel/lehrer.h"
#include "datamodel/schulgliederung.h"
#include "datamodel/schuljahr.h"
#include "datamodel/visitorutils.h"
#include "datamodel/visownedqry.h"
#include "datamodel/visregistrierung.h"

namespace orvik {

namespace {

// Copies the columns that the single read and the list read have in common from the current row.
// Id, owner and enrolment count are left to the callers. Both values of bisZuerst store the same
// two columns and differ just in which setter runs first: TVisKurs_Read passes false,
// TVisKurse_Read passes true. A column added here has to be in both SELECT statements.
void mapKurs(TVisQuery& q, TKurs& k, bool bisZuerst)
{
    k.SetUpdateCount(q.FieldAsInteger(QStringLiteral("UpdateCount")));
    k.SetBezeichnung(q.FieldAsString(QStringLiteral("Bezeichnung")));
    if (bisZuerst) {
        k.SetBis(int(q.FieldAsInteger(QStringLiteral("Bis"))));
        k.SetVon(int(q.FieldAsInteger(QStringLiteral("Von"))));
    } else {
        k.SetVon(int(q.FieldAsInteger(QStringLiteral("Von"))));
        k.SetBis(int(q.FieldAsInteger(QStringLiteral("Bis"))));
    }
    // Foreign keys are read as variants, the same form in which bindKurs writes them back through
    // AsVariant.
    k.SetFachId(TtiOID::FromVariant(q.FieldValue(QStringLiteral("FachId"))));
    k.SetLehrerId(TtiOID::FromVariant(q.FieldValue(QStringLiteral("LehrerId"))));
    k.SetSpezial(q.FieldAsString(QStringLiteral("Spezial")));
    k.SetTypID(int(q.FieldAsInteger(QStringLiteral("TypId"))));
    k.SetNiveau(int(q.FieldAsInteger(QStringLiteral("Niveau"))));
    k.SetOffenerKurs(q.FieldAsBoolean(QStringLiteral("OffenerKurs")));
    // The column holds the numeric value of the enumerator, and bindKurs writes it back with
    // int(). Renumbering TBelegungsArt would therefore change the meaning of existing rows. The
    // same goes for TWochentag below.
    k.SetArt(TBelegungsArt(q.FieldAsInteger(QStringLiteral("Art"))));
    k.SetGrWechsel(q.FieldAsBoolean(QStringLiteral("GrWechsel")));
    k.SetWochentag(TWochentag(q.FieldAsInteger(QStringLiteral("Wochentag"))));
}

// Subject and teacher only when they resolve in their lists.
void bindKurs(TVisQuery& q, const TKurs& k)
{
    // The parameters bound from here on are the placeholders that the INSERT and the UPDATE share.
    // Id, the change counters and SchulgliederungId are left to the two SetupParams methods,
    // because the statements differ there.
    const TFach* fach = k.Fach();
    const TLehrer* lehrer = k.Lehrer();
    q.SetParamString(QStringLiteral("Bezeichnung"), k.Bezeichnung());
    q.SetParamInteger(QStringLiteral("Bis"), k.Bis());
    // When Fach() returns null, the empty OID is written instead of the id the course holds, so a
    // save replaces what stood in the column. LehrerId below follows the same rule.
    q.SetParam(QStringLiteral("FachId"), fach ? fach->OID().AsVariant() : TtiOID().AsVariant());
    q.SetParamString(QStringLiteral("Spezial"), k.Spezial());
    q.SetParamInteger(QStringLiteral("TypId"), int(k.TypID()));
    q.SetParamInteger(QStringLiteral("Von"), k.Von());
    q.SetParam(QStringLiteral("LehrerId"), lehrer ? lehrer->OID().AsVariant() : TtiOID().AsVariant());
    q.SetParamInteger(QStringLiteral("Niveau"), int(k.Niveau()));
    q.SetParamBoolean(QStringLiteral("OffenerKurs"), k.OffenerKurs());
    q.SetParamInteger(QStringLiteral("Art"), int(k.Art()));
    q.SetParamBoolean(QStringLiteral("GrWechsel"), k.GrWechsel());
    q.SetParamInteger(QStringLiteral("Wochentag"), int(k.Wochentag()));
}

// Fills one course that is still posEmpty by its Id. The statement has no count, so Belegungszahl
// is not set on this path; it comes from the list read.
class TVisKurs_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TKurs>(o, posEmpty); }
    QString SQL() const override
    {
        return QStringLiteral("SELECT   UpdateCount, Bezeichnung, Bis, FachId, Spezial, TypId, Von, LehrerId, Niveau, OffenerKurs, Art, "
                              "GrWechsel, Wochentag FROM   kurs WHERE   Id = :Id ");
    }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
    // The cast relies on AcceptVisitor having let through nothing but a TKurs.
    void MapRowToObject(TVisQuery& q) override { mapKurs(q, static_cast<TKurs&>(*Visited), false); }
};

// Serves as SELECT list and as GROUP BY list in kurseSQL, and TVisKurse_Read::Execute splits it
// into bare names. Keep the exact separator of comma and space and the prefix "k."; an expression
// or an alias in here would break one of these uses.
const char* const kKursSpalten = "k.SchulgliederungId, k.Id, k.UpdateCount, k.Bezeichnung, k.Spezial, k.TypId, k.FachId, k.Von, k.Bis, "
                                 "k.LehrerId, k.Niveau, k.OffenerKurs, k.Art, k.GrWechsel, k.Wochentag";

// With hiding on, pupils away today are joined out of the count (the
// condition sits in the join, so that a course with only such pupils
// stays in the list with 0).
QString kurseSQL(bool ausblenden)
{
    const QString spalten = QString::fromLatin1(kKursSpalten);
    // Counting a column skips NULL, so the single outer-joined row of a course without enrolments
    // gives 0, where count(*) would give 1. With hiding on, j.id is counted instead: if two of
    // five enrolments fail the join condition, their j.id is NULL and the count is 3.
    QString sql = QStringLiteral("SELECT ") + spalten +
                  (ausblenden ? QStringLiteral(", count(j.id) as Belegungszahl\r\n") : QStringLiteral(", count(bel.id) as Belegungszahl\r\n")) +
                  QStringLiteral("FROM kurs k\r\n"
                                 "left outer join schulgliederung sg on (k.SchulgliederungId=sg.Id)\r\n"
                                 "left outer join belegung bel on (k.ID = bel.KursId)\r\n");
    if (ausblenden)
        sql += QStringLiteral("left outer join jahrgangsdaten j on (bel.JahrgangsdatenID = j.id) ") + BuildFilterBefristeteVorgaenge_Kurs2() +
               QStringLiteral("\r\n");
    // The second half compares the school year of the course's own division, so open courses of
    // other divisions of that year come in too. MapRowToObject later tells them apart by
    // SchulgliederungId.
    sql += QStringLiteral("WHERE (SchulgliederungId = :MySchulgliederungId) OR   ((sg.SchuljahrId = :MySchuljahrId) and (OffenerKurs=TRUE))\r\n");
    // All selected columns except the count must be grouped. As k.Id is among them, two courses
    // with the same name and times remain two rows.
    return sql + QStringLiteral("GROUP BY ") + spalten + QStringLiteral("\r\nORDER BY k.Bezeichnung, k.Von");
}

// The division's courses and the open ones of its school year. With the
// context's NachKursWeiter off the walk ends after the list.
class TVisKurse_Read : public TVisOwnedQrySelect {
public:
    // The flag starts as false and is set in Execute, so the first fitting list is read in either
    // case. With NachKursWeiter off, the same flag then turns down the objects that follow.
    bool AcceptVisitor(TtiObject& o) override { return !m_halt && isIn<TKurseListe>(o, posEmpty) && ApplicationData().PersonEditable; }
    void Execute(TtiObject& o) override
    {
        m_halt = !ApplicationData().NachKursWeiter;
        // FilterLauf gets the bare result names, so "k.Von" becomes "Von", with the alias of the
        // count appended last as in the SELECT. The ordinary statement runs only when FilterLauf
        // returns false. Since replaceInStrings returns a reference into a temporary list, the
        // result has to be copied into spalten, as happens here.
        QStringList spalten = QString::fromLatin1(kKursSpalten).split(QStringLiteral(", ")).replaceInStrings(QStringLiteral("k."), QString());
        if (!FilterLauf(o, fbKursBelegungCount2, spalten << QStringLiteral("Belegungszahl")))
            TVisOwnedQrySelect::Execute(o);
    }
    // Here and in VisitBranch the flag takes precedence over the base class, which decides as
    // usual while m_halt is false.
    bool ContinueBelow(const TtiObject& o) const override { return !m_halt && TVisOwnedQrySelect::ContinueBelow(o); }
    bool VisitBranch(const TtiObject& parent, const TtiObject& child) const override
    {
        return !m_halt && TVisOwnedQrySelect::VisitBranch(parent, child);
    }
    QString SQL() const override
    {
        return kurseSQL(ApplicationData().AbgaengerAusblenden());
    }
    // Lists both texts that SQL() can return, since the choice between them depends on a setting
    // at run time. A further variant of the statement belongs here as well.
    QStringList Statements() const override { return {kurseSQL(false), kurseSQL(true)}; }

protected:
    void SetupParams(TVisQuery& q) override
    {
        // An owner that is missing or is no division gives a null sg, and both parameters then get
        // the empty OID. A division without a school year affects MySchuljahrId alone; its own
        // courses are still found through the first half of the WHERE.
        const auto* sg = dynamic_cast<const TSchulgliederung*>(Visited->Owner());
        const TSchuljahr* sj = sg ? sg->Schuljahr() : nullptr;
        q.SetParam(QStringLiteral("MySchulgliederungId"), sg ? sg->OID().AsVariant() : TtiOID().AsVariant());
        q.SetParam(QStringLiteral("MySchuljahrId"), sj ? sj->OID().AsVariant() : TtiOID().AsVariant());
    }
    void MapRowToObject(TVisQuery& q) override
    {
        auto& liste = static_cast<TKurseListe&>(*Visited);
        auto* k = new TKurs;
        BeginItem(*k);
        k->OID() = TtiOID(q.FieldAsInteger(QStringLiteral("Id")));
        mapKurs(q, *k, true);
        k->SetBelegungszahl(int(q.FieldAsInteger(QStringLiteral("Belegungszahl"))));
        AddItem(liste, k);
        // Open courses of other divisions stay in the list but lose their owner. In the list of
        // division 4, a row with SchulgliederungId 4 keeps its owner and a row with 7 gets null;
        // if the list itself has no owner, this applies to all rows. The step stands after AddItem
        // so that the null owner is what remains.
        const TtiObject* eigene = liste.Owner();
        if (!eigene || TtiOID::FromVariant(q.FieldValue(QStringLiteral("SchulgliederungId"))) != eigene->OID())
            k->SetOwner(nullptr);
    }

private:
    // Written in Execute and read by the three walk methods. Once it is true, AcceptVisitor
    // refuses further lists, so none of them sets it back.
    bool m_halt = false;
};

// Puts the common FROM and WHERE behind a SELECT list, so that the enrolment list and its count
// rest on the same rows. The inner joins leave out an enrolment that lacks its year data, group or
// person. The text ends inside the WHERE clause, so whatever a caller appends must continue that
// condition.
QString kursBelegungenVon(const QString& auswahl)
{
    return auswahl + QStringLiteral("\r\nFROM belegung b\r\n"
                                    "INNER JOIN jahrgangsdaten j ON (b.JahrgangsdatenId=j.Id)\r\n"
                                    "INNER JOIN gruppe g ON (j.GruppeId=g.Id)\r\n"
                                    "INNER JOIN person p ON (j.SchuelerId=p.Id)\r\n"
                                    "WHERE (b.KursId = :KursId)");
}

// The result names must agree with the list that Execute passes to FilterLauf and with the names
// read in MapRowToObject. The alias JGDID keeps the id of the year data apart from the enrolment's
// own Id.
QString refsSQL(bool ausblenden)
{
    return kursBelegungenVon(QStringLiteral("SELECT b.Id, b.UpdateCount, b.KursId, b.von, b.bis, b.Niveau, g.Bezeichnung, p.Nachname, "
                                            "p.Rufname, p.Vornamen, p.Geschlecht, j.id as JGDID")) +
           (ausblenden ? BuildFilterBefristeteVorgaenge_Kurs() : QString());
}

// An aggregate without GROUP BY returns one row even when nothing matches, so a course without
// enrolments gets an explicit 0 and does not keep an earlier count.
QString countSQL(bool ausblenden)
{
    return kursBelegungenVon(QStringLiteral("SELECT count(b.Id) as Anzahl ")) + (ausblenden ? BuildFilterBefristeteVorgaenge_Kurs() : QString());
}

// Binds the owning course.
void bindKursId(TVisQuery& q, const TtiObject& kind)
{
    q.SetParam(QStringLiteral("KursId"), kind.Owner() ? kind.Owner()->OID().AsVariant() : TtiOID().AsVariant());
}

// The order matters, because the result of EnumFromFieldByName over this list is cast to
// TGeschlecht. The positions, 0 for the empty text, 1 for "m", 2 for "w" and 3 for "d", have to
// line up with the enumerators.
const QStringList& geschlechtNamen()
{
    static const QStringList namen{QString(), QStringLiteral("m"), QStringLiteral("w"), QStringLiteral("d")};
    return namen;
}

// Read only when the list itself is read.
class TVisKursBelegungRefs_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TKursBelegungRefListe>(o, posEmpty) && WalkRoot() == &o; }
    void Execute(TtiObject& o) override
    {
        // KeineFilterung bypasses FilterLauf through the short circuit and goes straight to the
        // query, where SQL() tests the flag again and leaves out the extra condition. Without the
        // flag, the query runs only if FilterLauf returns false.
        if (static_cast<TKursBelegungRefListe&>(o).KeineFilterung ||
            !FilterLauf(o, fbKursJahrgangsdaten,
                        {QStringLiteral("Id"), QStringLiteral("UpdateCount"), QStringLiteral("KursId"), QStringLiteral("von"), QStringLiteral("bis"),
                         QStringLiteral("Niveau"), QStringLiteral("Bezeichnung"), QStringLiteral("Nachname"), QStringLiteral("Rufname"),
                         QStringLiteral("Vornamen"), QStringLiteral("Geschlecht"), QStringLiteral("JGDID")}))
            TVisOwnedQrySelect::Execute(o);
    }
    QString SQL() const override
    {
        // A null Visited stays null through the cast; the setting of the context then decides.
        const auto* liste = static_cast<const TKursBelegungRefListe*>(Visited);
        if (liste && liste->KeineFilterung)
            return refsSQL(false);
        return refsSQL(ApplicationData().AbgaengerAusblenden());
    }
    QStringList Statements() const override { return {refsSQL(false), refsSQL(true)}; }

protected:
    void SetupParams(TVisQuery& q) override { bindKursId(q, *Visited); }
    void MapRowToObject(TVisQuery& q) override
    {
        // The unique_ptr frees the entry if reading a field throws. It gives up ownership only in
        // the call that puts the finished entry into the list.
        auto r = std::make_unique<TKursBelegungRef>();
        BeginItem(*r);
        r->OID() = TtiOID(q.FieldAsInteger(QStringLiteral("Id")));
        r->SetUpdateCount(q.FieldAsInteger(QStringLiteral("UpdateCount")));
        r->GruppenName = q.FieldAsString(QStringLiteral("Bezeichnung"));
        r->JGDID = q.FieldAsString(QStringLiteral("JGDID"));
        r->Nachname = q.FieldAsString(QStringLiteral("Nachname"));
        r->Rufname = q.FieldAsString(QStringLiteral("Rufname"));
        r->Vornamen = q.FieldAsString(QStringLiteral("Vornamen"));
        r->Niveau = PruefeKursNiveau(int(q.FieldAsInteger(QStringLiteral("Niveau"))));
        r->Von = int(q.FieldAsInteger(QStringLiteral("von")));
        r->Bis = int(q.FieldAsInteger(QStringLiteral("bis")));
        r->Geschlecht = TGeschlecht(EnumFromFieldByName(q, QStringLiteral("Geschlecht"), geschlechtNamen()));
        AddItem(static_cast<TKursBelegungRefListe&>(*Visited), r.release());
    }
};

// Like the enrolment list, the count is read only when the walk started at this very object, so
// passing over it in a larger walk costs no query.
class TVisKursBelegungCount_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TKursBelegungCount>(o, posEmpty) && WalkRoot() == &o; }
    void Execute(TtiObject& o) override
    {
        // The single name is the alias that countSQL gives the count; MapRowToObject reads it by
        // that name too.
        if (!FilterLauf(o, fbKursBelegungCount, {QStringLiteral("Anzahl")}))
            TVisOwnedQrySelect::Execute(o);
    }
    QString SQL() const override { return countSQL(ApplicationData().AbgaengerAusblenden()); }
    QStringList Statements() const override { return {countSQL(false), countSQL(true)}; }

protected:
    void SetupParams(TVisQuery& q) override { bindKursId(q, *Visited); }
    void MapRowToObject(TVisQuery& q) override
    {
        static_cast<TKursBelegungCount&>(*Visited).SetBelegungCount(int(q.FieldAsInteger(QStringLiteral("Anzahl"))));
    }
};

// Inserts a course together with its division. SchulgliederungId is written here and not in the
// UPDATE, so saving an existing course never moves it to another division.
class TVisKurs_Create : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TKurs>(o, posCreate); }
    QString SQL() const override
    {
        return QStringLiteral("INSERT INTO kurs ( Id, UpdateCount, Bezeichnung, Bis, FachId, Spezial, TypId, Von, SchulgliederungId, "
                              "LehrerId, Niveau, OffenerKurs, Art, GrWechsel, Wochentag ) VALUES ( :Id, :UpdateCount, :Bezeichnung, :Bis, "
                              ":FachId, :Spezial, :TypId, :Von, :SchulgliederungId, :LehrerId, :Niveau, :OffenerKurs, :Art, :GrWechsel, "
                              ":Wochentag )");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const auto& k = static_cast<const TKurs&>(*Visited);
        BindId(q);
        q.SetParamInteger(QStringLiteral("UpdateCount"), k.UpdateCount());
        const TSchulgliederung* sg = k.Schulgliederung();
        q.SetParam(QStringLiteral("SchulgliederungId"), sg ? sg->OID().AsVariant() : TtiOID().AsVariant());
        bindKurs(q, k);
    }
};

// Writes the row only while it still has the counter the object knows. If the object carries 7 and
// another save has raised the row to 8, the WHERE matches no row and the other change is not
// overwritten.
class TVisKurs_Update : public TVisOwnedQryUpdateCheck {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TKurs>(o, posUpdate); }
    QString SQL() const override
    {
        return QStringLiteral("UPDATE kurs SET UpdateCount = :NewUpdateCount, Bezeichnung = :Bezeichnung, Bis = :Bis, FachId = :FachId, "
                              "Spezial = :Spezial, TypId = :TypId, Von = :Von, LehrerId = :LehrerId, Niveau = :Niveau, "
                              "OffenerKurs = :OffenerKurs, Art = :Art, GrWechsel = :GrWechsel, Wochentag = :Wochentag "
                              "WHERE  (Id = :Id) AND (UpdateCount = :UpdateCount)");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        // Has to supply Id and the old and new counter, as bindKurs binds none of the three.
        BindGuard(q);
        bindKurs(q, static_cast<const TKurs&>(*Visited));
    }
};

// Removes the row for good and by Id alone. The change counter plays no part, which is why this
// class derives from TVisOwnedQry and not from the checking base of the update.
class TVisKurs_Delete : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TKurs>(o, posDelete); }
    QString SQL() const override { return QStringLiteral("DELETE FROM kurs WHERE Id = :Id"); }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
};

} // namespace

// All four go into the same read task; which of them acts on an object is settled by type and
// state in their AcceptVisitor methods.
void RegisterVisKursRead(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisKursBelegungRefs_Read>(m, "StandardTask_Read", "TVisKursBelegungRefs_Read");
    RegisterVisitorClass<TVisKursBelegungCount_Read>(m, "StandardTask_Read", "TVisKursBelegungCount_Read");
    RegisterVisitorClass<TVisKurs_Read>(m, "StandardTask_Read", "TVisKurs_Read");
    RegisterVisitorClass<TVisKurse_Read>(m, "StandardTask_Read", "TVisKurse_Read");
}

void RegisterVisKursSave(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisKurs_Create>(m, "StandardTask_Save", "TVisKurs_Create");
    RegisterVisitorClass<TVisKurs_Update>(m, "StandardTask_Save", "TVisKurs_Update");
}

// Deletion belongs to the save task and has no task of its own. The separate function lets the
// caller choose where it is registered in relation to the create and update visitors.
void RegisterVisKursDelete(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisKurs_Delete>(m, "StandardTask_Save", "TVisKurs_Delete");
}

} // namespace orvik
