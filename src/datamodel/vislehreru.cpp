// Visitors of teachers (table lehrer) and the teacher lists.
#include "datamodel/applicationdata.h"
#include "datamodel/lehrerliste.h"
#include "datamodel/visitorutils.h"
#include "datamodel/visownedqry.h"
#include "datamodel/visregistrierung.h"

namespace orvik {

namespace {

// The 25 columns of lehrer in their order.
const char* const kLehrerSpalten[] = {"ArbZeitKontoPlus", "FachId1", "FachId2", "FachId3", "StdAndereSchule", "Neuaufnahme", "Kuerzel",
                                      "LehramtId", "StdUnterrichtHier", "ArbZeitKontoMinus", "Mehrunterricht", "AbgeordnetAn", "Grund",
                                      "DienstbezeichnungId", "Zugang", "Abgang", "Regelstunden", "ZZBeurlaubt", "Ermaessigung",
                                      "Personalnummer", "Probezeit", "Beamter", "Lehrkraft", "Funktion", "Bemerkung"};

// Puts the prefix before each column name and keeps the order of the array. An empty prefix gives
// "Kuerzel", a colon gives the placeholder ":Kuerzel", so column list and value list of the INSERT
// always correspond.
QStringList lehrerSpalten(const QString& praefix)
{
    QStringList l;
    for (const char* c : kLehrerSpalten)
        l << praefix + QString::fromLatin1(c);
    return l;
}

// Id is not among these columns; each statement names it separately.
QString spaltenText() { return lehrerSpalten({}).join(QStringLiteral(", ")); }

// Reads a teacher singly by Id or several at once through PrefetchSQL. Both statements return the
// same columns, so one MapRowToObject serves both.
class TVisLehrer_Read : public TVisPrefetchSelect {
public:
    bool AcceptVisitor(TtiObject& o) override
    {
        // These are the states in which the two list visitors leave their teachers: posEmpty after
        // TVisLehrerListe_Read, posPK after TVisLehrerListe_ReadPK. This visitor completes either
        // kind, provided PersonEditable is on.
        return dynamic_cast<TLehrer*>(&o) && InState(o, {posEmpty, posPK}) && ApplicationData().PersonEditable;
    }
    QString SQL() const override { return QStringLiteral("SELECT   Id, %1 FROM   lehrer WHERE   Id = :Id").arg(spaltenText()); }
    QString PrefetchSQL(int keys) const override
    {
        // The id is selected twice, as _Key, the counterpart of PrefetchKey, and as the ordinary
        // Id. The key list is appended after arg(), so its text is not searched for place markers.
        return QStringLiteral("SELECT   Id AS _Key, Id, %1 FROM   lehrer WHERE   Id").arg(spaltenText()) + InList(keys);
    }

protected:
    qint64 PrefetchKey(const TtiObject& o) const override { return o.OID().AsInteger(); }
    void SetupParams(TVisQuery& q) override { BindId(q); }
    void MapRowToObject(TVisQuery& q) override
    {
        auto& l = static_cast<TLehrer&>(*Visited);
        const auto zahl = [&q](const char* n) { return q.FieldAsFloat(QString::fromLatin1(n)); };
        const auto ja = [&q](const char* n) { return q.FieldAsBoolean(QString::fromLatin1(n)); };
        const auto oid = [&q](const char* n) { return TtiOID::FromVariant(q.FieldValue(QString::fromLatin1(n))); };
        l.SetArbZeitKontoPlus(zahl("ArbZeitKontoPlus"));
        // The object counts the subjects from 0 and the columns count from 1: i = 0 reads FachId1,
        // i = 2 reads FachId3. bindLehrer uses the same shift.
        for (int i = 0; i < 3; ++i)
            l.SetFachId(i, TtiOID::FromVariant(q.FieldValue(QStringLiteral("FachId%1").arg(i + 1))));
        l.SetStdAndereSchule(zahl("StdAndereSchule"));
        l.SetNeuaufnahme(ja("Neuaufnahme"));
        l.SetKuerzel(q.FieldAsString(QStringLiteral("Kuerzel")));
        l.SetLehramtId(oid("LehramtId"));
        l.SetStdUnterrichtHier(zahl("StdUnterrichtHier"));
        l.SetArbZeitKontoMinus(zahl("ArbZeitKontoMinus"));
        l.SetMehrunterricht(zahl("Mehrunterricht"));
        l.SetAbgeordnetAn(q.FieldAsString(QStringLiteral("AbgeordnetAn")));
        l.SetGrund(q.FieldAsString(QStringLiteral("Grund")));
        l.SetDienstbezeichnungId(oid("DienstbezeichnungId"));
        l.SetZugang(q.FieldAsDateTime(QStringLiteral("Zugang")));
        l.SetAbgang(q.FieldAsDateTime(QStringLiteral("Abgang")));
        l.SetRegelstunden(zahl("Regelstunden"));
        l.SetZZBeurlaubt(ja("ZZBeurlaubt"));
        l.SetErmaessigung(zahl("Ermaessigung"));
        l.SetPersonalnummer(q.FieldAsString(QStringLiteral("Personalnummer")));
        l.SetProbezeit(ja("Probezeit"));
        l.SetBeamter(ja("Beamter"));
        l.SetLehrkraft(ja("Lehrkraft"));
        l.SetFunktion(q.FieldAsString(QStringLiteral("Funktion")));
        l.SetBemerkung(q.FieldAsString(QStringLiteral("Bemerkung")));
        // Their readers later in the task fill them again.
        l.FachStunden().Clear();
        // Emptying the list is not enough by itself. The state has to return to posEmpty, since
        // that is the state in which list visitors accept a list.
        l.FachStunden().SetObjectState(posEmpty);
        l.EinsatzInListe().Clear();
        l.EinsatzInListe().SetObjectState(posEmpty);
    }
};

void bindLehrer(TVisQuery& q, const TLehrer& l)
{
    // With Datenschutz() set, the four helpers below bind NULL instead of the value, so a save
    // clears those columns in the row. The columns bound without a helper keep their values: the
    // three subjects, Kuerzel, Grund, Zugang, Abgang, Personalnummer and Lehrkraft. Whether a new
    // column is bound through a helper therefore decides whether it is cleared.
    const bool leer = l.Datenschutz();
    const auto zahl = [&](const char* n, double v) {
        // The NULL is given the type the value would have, so the parameter has the same type in
        // both cases. The helpers for Bool and LongLong do likewise.
        if (leer)
            q.SetParamNull(QString::fromLatin1(n), QMetaType::Double);
        else
            q.SetParamFloat(QString::fromLatin1(n), v);
    };
    const auto ja = [&](const char* n, bool v) {
        if (leer)
            q.SetParamNull(QString::fromLatin1(n), QMetaType::Bool);
        else
            q.SetParamBoolean(QString::fromLatin1(n), v);
    };
    const auto text = [&](const char* n, const QString& v) {
        if (leer)
            q.SetParamNull(QString::fromLatin1(n));
        else
            q.SetParamString(QString::fromLatin1(n), v);
    };
    const auto oid = [&](const char* n, const TtiOID& v) {
        if (leer)
            q.SetParamNull(QString::fromLatin1(n), QMetaType::LongLong);
        else
            q.SetParam(QString::fromLatin1(n), v.AsVariant());
    };
    zahl("ArbZeitKontoPlus", l.ArbZeitKontoPlus());
    for (int i = 0; i < 3; ++i)
        q.SetParam(QStringLiteral("FachId%1").arg(i + 1), l.FachId(i).AsVariant());
    zahl("StdAndereSchule", l.StdAndereSchule());
    ja("Neuaufnahme", l.Neuaufnahme());
    // This is the one text that is trimmed, so " Abc " is stored as "Abc". The object is const
    // here and keeps the untrimmed form until it is read again.
    q.SetParamString(QStringLiteral("Kuerzel"), l.Kuerzel().trimmed());
    oid("LehramtId", l.LehramtId());
    zahl("StdUnterrichtHier", l.StdUnterrichtHier());
    zahl("ArbZeitKontoMinus", l.ArbZeitKontoMinus());
    zahl("Mehrunterricht", l.Mehrunterricht());
    text("AbgeordnetAn", l.AbgeordnetAn());
    q.SetParamString(QStringLiteral("Grund"), l.Grund());
    oid("DienstbezeichnungId", l.DienstbezeichnungId());
    AssignDateOrNullParam(q, QStringLiteral("Zugang"), l.Zugang());
    AssignDateOrNullParam(q, QStringLiteral("Abgang"), l.Abgang());
    zahl("Regelstunden", l.Regelstunden());
    ja("ZZBeurlaubt", l.ZZBeurlaubt());
    zahl("Ermaessigung", l.Ermaessigung());
    q.SetParamString(QStringLiteral("Personalnummer"), l.Personalnummer());
    ja("Probezeit", l.Probezeit());
    ja("Beamter", l.Beamter());
    q.SetParamBoolean(QStringLiteral("Lehrkraft"), l.Lehrkraft());
    text("Funktion", l.Funktion());
    text("Bemerkung", l.Bemerkung());
}

// Derives columns and placeholders from kLehrerSpalten, giving "Id, ArbZeitKontoPlus, ..." and
// ":Id, :ArbZeitKontoPlus, ...". A name added to the array enters the statements by itself, but it
// also needs a binding in bindLehrer, or its placeholder stays without a value.
class TVisLehrer_Create : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TLehrer>(o, posCreate); }
    QString SQL() const override
    {
        return QStringLiteral("INSERT INTO lehrer (   Id, %1 ) VALUES (   :Id, %2 )").arg(spaltenText(), lehrerSpalten(QStringLiteral(":")).join(QStringLiteral(", ")));
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        BindId(q);
        bindLehrer(q, static_cast<const TLehrer&>(*Visited));
    }
};

// Inherits SetupParams from the insert, which works because both statements use the same
// placeholders, Id and the columns of the array. AcceptVisitor must be overridden, or this class
// would take new teachers instead of changed ones. The statement compares no counter; the one a
// teacher carries is read from person in TVisLehrerListe_ReadPK.
class TVisLehrer_Update : public TVisLehrer_Create {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TLehrer>(o, posUpdate); }
    QString SQL() const override
    {
        QStringList sets;
        // Turns each name into an assignment, such as "Kuerzel = :Kuerzel".
        for (const QString& c : lehrerSpalten({}))
            sets << c + QStringLiteral(" = :") + c;
        return QStringLiteral("UPDATE lehrer SET   %1 WHERE   Id = :Id").arg(sets.join(QStringLiteral(", ")));
    }
};

// Creates one teacher per row with nothing but the Id. The details are left to TVisLehrer_Read,
// which accepts these objects because they stay posEmpty.
class TVisLehrerListe_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TLehrerListe*>(&o) && o.ObjectState() == posEmpty; }
    QString SQL() const override { return QStringLiteral("SELECT   Id FROM   lehrer "); }

protected:
    void MapRowToObject(TVisQuery& q) override
    {
        auto* l = new TLehrer;
        l->OID() = TtiOID(q.FieldAsInteger(QStringLiteral("Id")));
        AddItem(static_cast<TLehrerListe&>(*Visited), l);
        // Set after AddItem so that posEmpty is the state the teacher ends up with.
        SetFinalState(*l, posEmpty);
    }
};

// Fills the list with names and a few further data in one query. It accepts the same empty list as
// TVisLehrerListe_Read; what separates them is the task each is registered for.
class TVisLehrerListe_ReadPK : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TLehrerListe*>(&o) && o.ObjectState() == posEmpty; }
    QString SQL() const override
    {
        // The inner join keeps just those persons that also have a row in lehrer under the same
        // Id. Id, Deleted and UpdateCount are taken from person, so the state and the counter of
        // the teacher follow that table.
        return QStringLiteral("SELECT   p.Id, p.Deleted, p.UpdateCount, Rufname, Nachname, Titel AS AdelsTitel, AkadTitel, Geburtsdatum, "
                              "Geschlecht, Namenszusatz, zzBeurlaubt, Zugang, Abgang, AbgeordnetAn, Kuerzel, l.LehramtId AS LehramtId "
                              "FROM   person p INNER JOIN lehrer l ON (p.Id=l.Id)");
    }

protected:
    void MapRowToObject(TVisQuery& q) override
    {
        auto* l = new TLehrer;
        BeginItem(*l);
        l->OID() = TtiOID(q.FieldAsInteger(QStringLiteral("Id")));
        l->SetUpdateCount(q.FieldAsInteger(QStringLiteral("UpdateCount")));
        l->SetRufname(q.FieldAsString(QStringLiteral("Rufname")));
        l->SetNachname(q.FieldAsString(QStringLiteral("Nachname")));
        l->SetAdelsTitel(q.FieldAsString(QStringLiteral("AdelsTitel")));
        l->SetAkadTitel(q.FieldAsString(QStringLiteral("AkadTitel")));
        l->SetGeburtsdatum(q.FieldAsDateTime(QStringLiteral("Geburtsdatum")));
        // The teacher belongs to no list yet, so if the conversion throws, it has to be freed here
        // before the exception moves on.
        try {
            l->SetGeschlecht(GeschlechtFromText(q.FieldValue(QStringLiteral("Geschlecht"))));
        } catch (...) {
            delete l;
            throw;
        }
        l->SetNamenszusatz(q.FieldAsString(QStringLiteral("Namenszusatz")));
        l->SetZZBeurlaubt(q.FieldAsBoolean(QStringLiteral("zzBeurlaubt")));
        l->SetZugang(q.FieldAsDateTime(QStringLiteral("Zugang")));
        l->SetAbgang(q.FieldAsDateTime(QStringLiteral("Abgang")));
        l->SetAbgeordnetAn(q.FieldAsString(QStringLiteral("AbgeordnetAn")));
        l->SetKuerzel(q.FieldAsString(QStringLiteral("Kuerzel")));
        l->SetLehramtId(TtiOID::FromVariant(q.FieldValue(QStringLiteral("LehramtId"))));
        const bool geloescht = q.FieldAsBoolean(QStringLiteral("Deleted"));
        AddItem(static_cast<TLehrerListe&>(*Visited), l);
        // Deleted teachers stay in the list as posDeleted, a state TVisLehrer_Read does not
        // accept. The others become posPK, which marks them as partly loaded, and that visitor can
        // complete them later.
        SetFinalState(*l, geloescht ? posDeleted : posPK);
    }
};

} // namespace

void RegisterVisLehrerListeRead(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisLehrerListe_Read>(m, "StandardTask_Read", "TVisLehrerListe_Read");
}

void RegisterVisLehrerRead(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisLehrer_Read>(m, "StandardTask_Read", "TVisLehrer_Read");
}

// Uses a task name of its own, so the short read never runs together with TVisLehrerListe_Read on
// the same list.
void RegisterVisLehrerReadPK(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisLehrerListe_ReadPK>(m, "StandardTask_ReadPK", "TVisLehrerListe_ReadPK");
}

void RegisterVisLehrerCreate(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisLehrer_Create>(m, "StandardTask_Save", "TVisLehrer_Create");
}

// Shares the save task with the insert; the states posCreate and posUpdate keep the two from
// handling the same teacher.
void RegisterVisLehrerUpdate(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisLehrer_Update>(m, "StandardTask_Save", "TVisLehrer_Update");
}

} // namespace orvik
