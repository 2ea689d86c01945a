// Visitors of persons (table person) and pupils (table schueler) and the
// pupil lists.
#include "datamodel/applicationdata.h"
#include "datamodel/bildhelper.h"
#include "datamodel/modelerrors.h"
#include "datamodel/lehrer.h"
#include "datamodel/schuelerliste.h"
#include "datamodel/verantwortlicher.h"
#include "datamodel/visitorutils.h"
#include "datamodel/visownedqry.h"
#include "datamodel/visregistrierung.h"

namespace orvik {

namespace {

// Used on the text columns of person when a row is bound, so that " Anna " is stored as "Anna".
// White space inside the text stays.
QString trimmed(const QString& s) { return s.trimmed(); }

// Cuts a timestamp back to the start of its day, so 5 March 14:30 becomes 5 March 00:00. An
// invalid value stays invalid instead of going through date(), which keeps an empty date of birth
// empty.
QDateTime ganzerTag(const QDateTime& d) { return d.isValid() ? d.date().startOfDay() : QDateTime(); }

// Writes an id column through the variant form of the id. The readers go the other way with
// TtiOID::FromVariant.
void bindOid(TVisQuery& q, const QString& name, const TtiOID& id) { q.SetParam(name, id.AsVariant()); }

// Counter, names, titles and sex of a person row.
void mapNamen(TVisQuery& q, TPerson& p)
{
    // The query must deliver all seven names read here. The column Titel has to be selected under
    // the alias AdelsTitel, which is why both person queries rename it.
    p.SetUpdateCount(q.FieldAsInteger(QStringLiteral("UpdateCount")));
    p.SetRufname(q.FieldAsString(QStringLiteral("Rufname")));
    p.SetVornamen(q.FieldAsString(QStringLiteral("Vornamen")));
    p.SetNachname(q.FieldAsString(QStringLiteral("Nachname")));
    p.SetAdelsTitel(q.FieldAsString(QStringLiteral("AdelsTitel")));
    p.SetAkadTitel(q.FieldAsString(QStringLiteral("AkadTitel")));
    p.SetGeschlecht(GeschlechtFromText(q.FieldValue(QStringLiteral("Geschlecht"))));
}

// Shared head of the single read and the prefetch read, without a WHERE clause. The LEFT JOIN
// keeps persons who have no picture; for them BildId, BUpdateCount and Data come back as NULL. The
// picture's counter needs its own alias because person has an UpdateCount as well.
QString personSelect()
{
    return QStringLiteral(
        "SELECT   p.Deleted, p.UpdateCount,   p.Rufname, p.Vornamen, p.Nachname, p.Titel AS AdelsTitel, p.AkadTitel, "
        "p.Geburtsdatum, p.Geschlecht, p.IdentNummer, p.Namenszusatz, p.KonfessionId, p.Geburtsort, p.StaatsangehoerigkeitId, "
        "b.Id BildId, b.UpdateCount BUpdateCount, b.Data FROM   person p LEFT JOIN bild b ON (p.Id = b.Id) ");
}

// Serves as prefetch key for persons and pupils alike, because a schueler row has the same Id as
// its person row.
qint64 eigeneId(const TtiObject& o) { return o.OID().AsInteger(); }

// Full read of a person together with the picture. It takes objects that are still empty or known
// only by their key data, and only while PersonEditable is set. A living person is deliberately
// left in posEmpty at the end, so this reader is one step of a load and not the end of it.
class TVisPerson_Read : public TVisPrefetchSelect {
public:
    bool AcceptVisitor(TtiObject& o) override
    {
        return dynamic_cast<TPerson*>(&o) && InState(o, {posEmpty, posPK}) && ApplicationData().PersonEditable;
    }
    QString SQL() const override
    {
        return personSelect() + QStringLiteral("WHERE   p.Id = :Id ORDER BY   Rufname, Vornamen, Nachname");
    }
    QString PrefetchSQL(int keys) const override
    {
        // mid(9) drops the leading "SELECT" and its three blanks (6 + 3 characters), so that _Key
        // can be put in front of the other columns. If the spacing at the start of personSelect()
        // changes, this number must change too. The text stops after the column name and
        // InList(keys) completes the condition.
        return QStringLiteral("SELECT   p.Id AS _Key, ") + personSelect().mid(9) + QStringLiteral("WHERE   p.Id") + InList(keys);
    }

protected:
    // Has to yield the same number that PrefetchSQL selects as _Key, since that is how a fetched
    // row and its object belong together.
    qint64 PrefetchKey(const TtiObject& o) const override { return eigeneId(o); }
    void SetupParams(TVisQuery& q) override { BindId(q); }
    void MapRowToObject(TVisQuery& q) override
    {
        auto& p = static_cast<TPerson&>(*Visited);
        mapNamen(q, p);
        p.SetGeburtsdatum(ganzerTag(q.FieldAsDateTime(QStringLiteral("Geburtsdatum"))));
        p.SetIdentNummer(q.FieldAsString(QStringLiteral("IdentNummer")));
        // The picture is reset before anything is read into it, so a repeated read can't leave the
        // data or type of an earlier picture behind when the row now has none.
        TBild& bild = p.Bild();
        bild.SetObjectState(posLoading);
        bild.SetData(std::nullopt);
        bild.Bildtyp = btLeer;
        bild.SetUpdateCount(q.FieldAsInteger(QStringLiteral("BUpdateCount")));
        // ReadFromStream is given the person, not the picture. For NULL data it is skipped and the
        // picture keeps the values set above: no data and type btLeer.
        if (!q.FieldIsNull(QStringLiteral("Data")))
            TBildHelper::ReadFromStream(q.FieldValue(QStringLiteral("Data")).toByteArray(), p);
        // The state depends on whether a bild row exists, not on whether it holds data. A row with
        // NULL data gives posClean, a missing row gives posEmpty. This replaces the posLoading set
        // at the start, so it has to come after the last change to the picture.
        bild.SetObjectState(q.FieldIsNull(QStringLiteral("BildId")) ? posEmpty : posClean);
        p.SetNamenszusatz(q.FieldAsString(QStringLiteral("Namenszusatz")));
        p.SetKonfessionId(TtiOID::FromVariant(q.FieldValue(QStringLiteral("KonfessionId"))));
        p.SetGeburtsort(q.FieldAsString(QStringLiteral("Geburtsort")));
        p.SetStaatsangehoerigkeitID(TtiOID::FromVariant(q.FieldValue(QStringLiteral("StaatsangehoerigkeitId"))));
        // The list readers later in the task fill them again.
        p.Adressen().Clear();
        // Clearing alone isn't enough: the state must also go back to posEmpty for the list to
        // count as not yet loaded.
        p.Adressen().SetObjectState(posEmpty);
        p.Kontakte().Clear();
        p.Kontakte().SetObjectState(posEmpty);
        // A person marked as deleted leaves the load here. TVisSchueler_Read accepts only posEmpty
        // and posPK, so it passes over an object in posDeleted and the pupil columns aren't
        // fetched.
        if (q.FieldAsBoolean(QStringLiteral("Deleted"))) {
            p.SetObjectState(posDeleted);
            SetFinalState(p, posDeleted);
        } else {
            // The readers of the subclass rows accept it.
            p.SetObjectState(posEmpty);
        }
    }
};

// Short read of one person by Id, without picture, identity number or the id columns. Unlike the
// full read it doesn't depend on PersonEditable. It ends in posPK, a state TVisPerson_Read
// accepts, so the full read can follow later on the same object.
class TVisPerson_ReadPK : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TPerson*>(&o) && o.ObjectState() == posEmpty; }
    QString SQL() const override
    {
        return QStringLiteral("SELECT   Deleted, UpdateCount,   Rufname, Vornamen, Nachname, Titel AS AdelsTitel, AkadTitel, Geburtsdatum, "
                              "Geschlecht, Namenszusatz FROM person WHERE  Id = :Id");
    }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
    void MapRowToObject(TVisQuery& q) override
    {
        auto& p = static_cast<TPerson&>(*Visited);
        mapNamen(q, p);
        p.SetGeburtsdatum(q.FieldAsDateTime(QStringLiteral("Geburtsdatum")));
        p.SetNamenszusatz(q.FieldAsString(QStringLiteral("Namenszusatz")));
        // The deleted mark decides the final state, so a person deleted logically doesn't end up
        // in posPK like a living one.
        SetFinalState(p, q.FieldAsBoolean(QStringLiteral("Deleted")) ? posDeleted : posPK);
    }
};

// Binds the columns that insert and update have in common. Id and the counters are left to the
// caller. Geburtsort is a special case: it is bound here only with datenschutz set, as NULL, and
// otherwise the caller must bind it, or its placeholder stays without a value.
void bindPerson(TVisQuery& q, const TPerson& p, bool datenschutz)
{
    q.SetParamString(QStringLiteral("Rufname"), trimmed(p.Rufname()));
    q.SetParamString(QStringLiteral("Vornamen"), trimmed(p.Vornamen()));
    q.SetParamString(QStringLiteral("Nachname"), trimmed(p.Nachname()));
    q.SetParamString(QStringLiteral("AdelsTitel"), trimmed(p.AdelsTitel()));
    q.SetParamString(QStringLiteral("AkadTitel"), trimmed(p.AkadTitel()));
    q.SetParamString(QStringLiteral("Namenszusatz"), trimmed(p.Namenszusatz()));
    q.SetParam(QStringLiteral("Geschlecht"), GeschlechtToText(p.Geschlecht()));
    // With datenschutz the five personal columns are bound as NULL, not left out, because the
    // statement names them in any case. An update therefore overwrites what the row held in them.
    // Names, titles and sex are bound above and are written either way.
    if (datenschutz) {
        q.SetParamNull(QStringLiteral("Geburtsdatum"), QMetaType::QDate);
        q.SetParamNull(QStringLiteral("IdentNummer"));
        q.SetParamNull(QStringLiteral("KonfessionId"), QMetaType::LongLong);
        q.SetParamNull(QStringLiteral("Geburtsort"));
        q.SetParamNull(QStringLiteral("StaatsangehoerigkeitId"), QMetaType::LongLong);
        return;
    }
    // A date that isn't set goes to the database as NULL.
    AssignDateOrNullParam(q, QStringLiteral("Geburtsdatum"), p.Geburtsdatum());
    q.SetParamString(QStringLiteral("IdentNummer"), trimmed(p.IdentNummer()));
    bindOid(q, QStringLiteral("KonfessionId"), p.KonfessionId());
    bindOid(q, QStringLiteral("StaatsangehoerigkeitId"), p.StaatsangehoerigkeitID());
}

// Inserts the person row for an object in posCreate. The guid isn't taken from the object; the
// database makes it with uuid() while inserting.
class TVisPerson_Create : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TPerson*>(&o) && o.ObjectState() == posCreate; }
    QString SQL() const override
    {
        return QStringLiteral("INSERT INTO person (   Id, UpdateCount, Rufname, Vornamen, Nachname, Titel, AkadTitel, Geburtsdatum, Geschlecht, "
                              "IdentNummer, Namenszusatz, KonfessionId, Geburtsort, StaatsangehoerigkeitId, guid ) VALUES (   :Id, :UpdateCount, "
                              ":Rufname, :Vornamen, :Nachname, :AdelsTitel, :AkadTitel, :Geburtsdatum, :Geschlecht, :IdentNummer, :Namenszusatz, "
                              ":KonfessionId, :Geburtsort, :StaatsangehoerigkeitId, uuid() )");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const auto& p = static_cast<const TPerson&>(*Visited);
        BindId(q);
        // The new row starts with the counter the object already carries, which is the value a
        // later guarded update compares with.
        q.SetParamInteger(QStringLiteral("UpdateCount"), p.UpdateCount());
        // Passing false makes bindPerson bind the real values but leave out Geburtsort, so the
        // next line has to supply it.
        bindPerson(q, p, false);
        q.SetParamString(QStringLiteral("Geburtsort"), trimmed(p.Geburtsort()));
    }
};

// Update with an optimistic lock: the WHERE clause asks for the old UpdateCount as well as the Id,
// and the SET clause writes the new one. If another user has saved the row in between, the old
// count no longer matches and no row is changed.
class TVisPerson_Update : public TVisOwnedQryUpdateCheck {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TPerson*>(&o) && o.ObjectState() == posUpdate; }
    QString SQL() const override
    {
        return QStringLiteral("UPDATE person SET   UpdateCount = :NewUpdateCount,   Rufname = :Rufname, Vornamen = :Vornamen, Nachname = :Nachname, "
                              "Titel = :AdelsTitel, AkadTitel = :AkadTitel, Geburtsdatum = :Geburtsdatum, Geschlecht = :Geschlecht, "
                              "IdentNummer = :IdentNummer, Namenszusatz = :Namenszusatz, KonfessionId = :KonfessionId, Geburtsort = :Geburtsort, "
                              "StaatsangehoerigkeitId = :StaatsangehoerigkeitId WHERE   (Id = :Id) AND (UpdateCount = :UpdateCount)");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const auto& p = static_cast<const TPerson&>(*Visited);
        // Supplies the values that bindPerson doesn't know: Id, UpdateCount and NewUpdateCount.
        BindGuard(q);
        bindPerson(q, p, p.Datenschutz());
        // With Datenschutz set, bindPerson has already bound Geburtsort as NULL. The condition
        // keeps the real value from replacing that NULL.
        if (!p.Datenschutz())
            q.SetParamString(QStringLiteral("Geburtsort"), p.Geburtsort());
    }
};

// Removes the person row of pupils and guardians for good. Teachers are not accepted here; their
// row is kept and only marked by TVisPerson_DeleteLogical. A new subclass of TPerson is deleted by
// neither visitor until it is named in one of them.
class TVisPerson_DeletePhysical : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override
    {
        return (dynamic_cast<TSchueler*>(&o) || dynamic_cast<TVerantwortlicher*>(&o)) && o.ObjectState() == posDelete;
    }
    QString SQL() const override { return QStringLiteral("DELETE FROM person WHERE Id = :Id"); }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
};

// Deleting a teacher is an update that sets Deleted, so the row and its Id stay available to data
// that refers to them. It is guarded by UpdateCount like an ordinary update. The person readers
// later turn the mark into posDeleted.
class TVisPerson_DeleteLogical : public TVisOwnedQryUpdateCheck {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TLehrer*>(&o) && o.ObjectState() == posDelete; }
    QString SQL() const override
    {
        return QStringLiteral("UPDATE person SET   UpdateCount = :NewUpdateCount, Deleted = True WHERE   (Id = :Id) AND (UpdateCount = :UpdateCount)");
    }

protected:
    void SetupParams(TVisQuery& q) override { BindGuard(q); }
};

// Binds the picture's key and data. The key is PersonId, because a bild row shares its Id with the
// person it belongs to.
void bindBild(TVisQuery& q, const TBild& b)
{
    q.SetParam(QStringLiteral("Id"), b.PersonId().AsVariant());
    // A picture without data is written as an explicit NULL, typed as a byte array, so an update
    // also clears data stored earlier.
    if (b.Data())
        q.SetParam(QStringLiteral("Data"), b.Data()->Bytes());
    else
        q.SetParamNull(QStringLiteral("Data"), QMetaType::QByteArray);
}

class TVisBild_Create : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TBild*>(&o) && o.ObjectState() == posCreate; }
    QString SQL() const override { return QStringLiteral("INSERT INTO bild ( Id, UpdateCount, Data ) Values ( :Id, :UpdateCount, :Data ) "); }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const auto& b = static_cast<const TBild&>(*Visited);
        bindBild(q, b);
        q.SetParamInteger(QStringLiteral("UpdateCount"), b.UpdateCount());
    }
};

// The picture has a counter of its own, apart from the person's. Changing the picture therefore
// doesn't collide with a change to the person's names, and the other way round.
class TVisBild_Update : public TVisOwnedQryUpdateCheck {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TBild*>(&o) && o.ObjectState() == posUpdate; }
    QString SQL() const override
    {
        return QStringLiteral("UPDATE bild SET   UpdateCount = :NewUpdateCount,   Data = :Data WHERE   (Id = :Id) AND (UpdateCount = :UpdateCount)");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        // The guard goes first and bindBild after it, so the value of Id that counts is the
        // PersonId set by bindBild.
        BindGuard(q);
        bindBild(q, static_cast<const TBild&>(*Visited));
    }
};

class TVisBild_Delete : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TBild*>(&o) && o.ObjectState() == posDelete; }
    QString SQL() const override { return QStringLiteral("DELETE FROM bild WHERE Id = :Id"); }

protected:
    // Binds PersonId instead of calling BindId, as the rows of bild are keyed by the person.
    void SetupParams(TVisQuery& q) override { q.SetParam(QStringLiteral("Id"), static_cast<const TBild&>(*Visited).PersonId().AsVariant()); }
};

// The 25 columns of schueler in their order.
const char* const kSchuelerSpalten[] = {"FoerderbedarfAb", "Aufnahmedatum", "VonSchule", "NachSchule", "TrendEmpfehlung", "Empfehlung",
                                        "ElternWunsch", "ElternEntscheidung", "Abgangsdatum", "AbschlussId", "ErstEinschulJahr",
                                        "Zuzugsjahr", "Berufswunsch", "VerkehrsspracheId", "GeburtslandId", "KrankenkasseId",
                                        "Fahrschueler", "Bemerkungen", "NachSchulformId", "HerkunftId", "Wiederholer", "LehrmittelBUT",
                                        "LehrmittelBUTDatum", "GespraechsDatum", "GespraechsDatum2"};

// Single source of the column names for select, insert and update. With an empty prefix it gives
// "FoerderbedarfAb, ...", with ":" it gives the matching placeholders ":FoerderbedarfAb, ...". A
// column added to the array must also be bound in bindSchueler and read in MapRowToObject, since
// those two name the columns one by one.
QStringList schuelerSpalten(const QString& praefix)
{
    QStringList l;
    for (const char* c : kSchuelerSpalten)
        l << praefix + QString::fromLatin1(c);
    return l;
}

// Adds the schueler columns to a pupil whose person columns come from TVisPerson_Read. It accepts
// the same states as that reader and relies on it leaving living persons in posEmpty.
class TVisSchueler_Read : public TVisPrefetchSelect {
public:
    bool AcceptVisitor(TtiObject& o) override
    {
        return dynamic_cast<TSchueler*>(&o) && InState(o, {posEmpty, posPK}) && ApplicationData().PersonEditable;
    }
    QString SQL() const override { return QStringLiteral("SELECT   %1 FROM   schueler WHERE   Id = :Id").arg(schuelerSpalten({}).join(QStringLiteral(", "))); }
    QString PrefetchSQL(int keys) const override
    {
        return QStringLiteral("SELECT   Id AS _Key, %1 FROM   schueler WHERE   Id").arg(schuelerSpalten({}).join(QStringLiteral(", "))) + InList(keys);
    }

protected:
    qint64 PrefetchKey(const TtiObject& o) const override { return eigeneId(o); }
    void SetupParams(TVisQuery& q) override { BindId(q); }
    void MapRowToObject(TVisQuery& q) override
    {
        auto& s = static_cast<TSchueler&>(*Visited);
        // These three helpers fetch a column by its plain name and convert it to an id, a date or
        // an int, which keeps the long list below to one line a column.
        const auto oid = [&q](const char* n) { return TtiOID::FromVariant(q.FieldValue(QString::fromLatin1(n))); };
        const auto datum = [&q](const char* n) { return q.FieldAsDateTime(QString::fromLatin1(n)); };
        const auto zahl = [&q](const char* n) { return int(q.FieldAsInteger(QString::fromLatin1(n))); };
        s.SetFoerderbedarfAb(datum("FoerderbedarfAb"));
        s.SetAufnahmedatum(datum("Aufnahmedatum"));
        s.SetVonSchule(q.FieldAsString(QStringLiteral("VonSchule")));
        s.SetNachSchule(q.FieldAsString(QStringLiteral("NachSchule")));
        s.SetTrendEmpfehlung(zahl("TrendEmpfehlung"));
        s.SetEmpfehlung(zahl("Empfehlung"));
        s.SetElternwunschID(oid("ElternWunsch"));
        s.SetElternEntscheidungID(oid("ElternEntscheidung"));
        s.SetAbgangsdatum(datum("Abgangsdatum"));
        s.SetAbschlussId(oid("AbschlussId"));
        s.SetErstEinschulJahr(zahl("ErstEinschulJahr"));
        s.SetZuzugsjahr(zahl("Zuzugsjahr"));
        s.SetBerufswunsch(q.FieldAsString(QStringLiteral("Berufswunsch")));
        s.SetVerkehrsspracheId(oid("VerkehrsspracheId"));
        s.SetGeburtslandId(oid("GeburtslandId"));
        s.SetKrankenkasseId(oid("KrankenkasseId"));
        s.SetFahrschueler(q.FieldAsBoolean(QStringLiteral("Fahrschueler")));
        s.SetBemerkungen(q.FieldAsString(QStringLiteral("Bemerkungen")));
        s.SetNachSchulformId(oid("NachSchulformId"));
        s.SetHerkunftId(oid("HerkunftId"));
        s.SetLehrmittelBUT(zahl("LehrmittelBUT"));
        s.SetLehrmittelBUTDatum(datum("LehrmittelBUTDatum"));
        s.SetGespraechsDatum(datum("GespraechsDatum"));
        s.SetGespraechsDatum2(datum("GespraechsDatum2"));
        // Attributes and guardians live outside this row. Both lists are emptied and put back to
        // posEmpty, so entries from an earlier load don't remain beside those read afterwards.
        s.Attribute().Clear();
        s.Attribute().SetObjectState(posEmpty);
        s.Verantwortliche().Clear();
        s.Verantwortliche().SetObjectState(posEmpty);
        s.SetWiederholer(q.FieldAsString(QStringLiteral("Wiederholer")));
    }
};

// Must bind one value for each name in kSchuelerSpalten, as insert and update both build their
// placeholders from that array. Placeholders go by name, so the order of the calls doesn't matter.
void bindSchueler(TVisQuery& q, const TSchueler& s)
{
    AssignDateOrNullParam(q, QStringLiteral("FoerderbedarfAb"), s.FoerderbedarfAb());
    AssignDateOrNullParam(q, QStringLiteral("Aufnahmedatum"), s.Aufnahmedatum());
    q.SetParamString(QStringLiteral("VonSchule"), s.VonSchule());
    q.SetParamString(QStringLiteral("NachSchule"), s.NachSchule());
    q.SetParamInteger(QStringLiteral("TrendEmpfehlung"), s.TrendEmpfehlung());
    q.SetParamInteger(QStringLiteral("Empfehlung"), s.Empfehlung());
    bindOid(q, QStringLiteral("ElternWunsch"), s.ElternwunschID());
    bindOid(q, QStringLiteral("ElternEntscheidung"), s.ElternEntscheidungID());
    AssignDateOrNullParam(q, QStringLiteral("Abgangsdatum"), s.Abgangsdatum());
    bindOid(q, QStringLiteral("AbschlussId"), s.AbschlussId());
    q.SetParamInteger(QStringLiteral("ErstEinschulJahr"), s.ErstEinschulJahr());
    q.SetParamInteger(QStringLiteral("Zuzugsjahr"), s.Zuzugsjahr());
    q.SetParamString(QStringLiteral("Berufswunsch"), s.Berufswunsch());
    bindOid(q, QStringLiteral("VerkehrsspracheId"), s.VerkehrsspracheId());
    bindOid(q, QStringLiteral("GeburtslandId"), s.GeburtslandId());
    bindOid(q, QStringLiteral("KrankenkasseId"), s.KrankenkasseId());
    q.SetParamBoolean(QStringLiteral("Fahrschueler"), s.Fahrschueler());
    q.SetParamString(QStringLiteral("Bemerkungen"), s.Bemerkungen());
    bindOid(q, QStringLiteral("NachSchulformId"), s.NachSchulformId());
    bindOid(q, QStringLiteral("HerkunftId"), s.HerkunftId());
    q.SetParamString(QStringLiteral("Wiederholer"), s.Wiederholer());
    q.SetParamInteger(QStringLiteral("LehrmittelBUT"), s.LehrmittelBUT());
    // Written as dates even when empty (NULL in this schema).
    AssignDateOrNullParam(q, QStringLiteral("LehrmittelBUTDatum"), s.LehrmittelBUTDatum());
    AssignDateOrNullParam(q, QStringLiteral("GespraechsDatum"), s.GespraechsDatum());
    AssignDateOrNullParam(q, QStringLiteral("GespraechsDatum2"), s.GespraechsDatum2());
}

class TVisSchueler_Create : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TSchueler*>(&o) && o.ObjectState() == posCreate; }
    QString SQL() const override
    {
        // Both lists come from the same array in the same order, so each column stands opposite
        // its own placeholder, for example VonSchule opposite :VonSchule.
        return QStringLiteral("INSERT INTO schueler (   Id, %1 ) VALUES (   :Id, %2 )")
            .arg(schuelerSpalten({}).join(QStringLiteral(", ")), schuelerSpalten(QStringLiteral(":")).join(QStringLiteral(", ")));
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        BindId(q);
        bindSchueler(q, static_cast<const TSchueler&>(*Visited));
    }
};

// The table schueler has no UpdateCount among its columns, so this update finds its row by Id
// alone. The check for changes by others lies with the person row, which TVisPerson_Update guards.
class TVisSchueler_Update : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TSchueler*>(&o) && o.ObjectState() == posUpdate; }
    QString SQL() const override
    {
        QStringList sets;
        // Turns each column into an assignment such as "VonSchule = :VonSchule", which gives the
        // placeholders the names bindSchueler uses.
        for (const QString& c : schuelerSpalten({}))
            sets << c + QStringLiteral(" = :") + c;
        return QStringLiteral("UPDATE schueler SET   %1 WHERE   Id = :Id").arg(sets.join(QStringLiteral(", ")));
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        BindId(q);
        bindSchueler(q, static_cast<const TSchueler&>(*Visited));
    }
};

// Deletes only the pupil's own row. The person row with the same Id is deleted by
// TVisPerson_DeletePhysical, which accepts the same object in the same state.
class TVisSchueler_Delete : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TSchueler*>(&o) && o.ObjectState() == posDelete; }
    QString SQL() const override { return QStringLiteral("DELETE FROM schueler WHERE Id = :Id"); }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
};

// Fills a list with pupils that carry nothing but their Id. The dynamic_cast also lets in classes
// derived from TSchuelerListe, unlike the exact match the ReadPK readers use.
class TVisSchuelerListe_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override
    {
        return dynamic_cast<TSchuelerListe*>(&o) && o.ObjectState() == posEmpty;
    }
    QString SQL() const override
    {
        // Selects pupils without a single jahrgangsdaten row that names a group. A pupil with no
        // such rows at all is included, and so is one whose rows all have GruppeId NULL.
        return QStringLiteral("SELECT   Id FROM   schueler WHERE  Id NOT IN (SELECT SchuelerId FROM jahrgangsdaten WHERE (NOT (GruppeId IS NULL)))");
    }

protected:
    void MapRowToObject(TVisQuery& q) override
    {
        auto* s = new TSchueler;
        s->OID() = TtiOID(q.FieldAsInteger(QStringLiteral("Id")));
        AddItem(static_cast<TSchuelerListe&>(*Visited), s);
        // The pupils end in posEmpty, the state in which the person and pupil readers accept them
        // and load the rest.
        SetFinalState(*s, posEmpty);
    }
};

// Column list of the ReadPK lists. Id and UpdateCount carry the prefix p. because a joined table
// may have columns of the same name. TVisSchuelerOhneZuordnungListe_ReadPK also splits this text
// at ", ", so the separator must stay exactly that.
const QString kListenSpalten = QStringLiteral("p.Id, p.UpdateCount, Rufname, Nachname, Geschlecht, Geburtsdatum, Identnummer");

// A ReadPK list reader: one pupil in state PK per row.
class TVisSchuelerListeReadPK : public TVisOwnedQrySelect {
protected:
    void MapRowToObject(TVisQuery& q) override
    {
        auto* s = new TSchueler;
        BeginItem(*s);
        s->OID() = TtiOID(q.FieldAsInteger(QStringLiteral("Id")));
        s->SetUpdateCount(q.FieldAsInteger(QStringLiteral("UpdateCount")));
        s->SetRufname(q.FieldAsString(QStringLiteral("Rufname")));
        s->SetNachname(q.FieldAsString(QStringLiteral("Nachname")));
        s->SetGeschlecht(GeschlechtFromText(q.FieldValue(QStringLiteral("Geschlecht"))));
        s->SetGeburtsdatum(ganzerTag(q.FieldAsDateTime(QStringLiteral("Geburtsdatum"))));
        s->SetIdentNummer(q.FieldAsString(QStringLiteral("Identnummer")));
        // The count is taken only if the query delivers the column and the reader asks for it
        // through JgdCount(). Otherwise -1 marks it as not determined, which keeps it apart from a
        // real count of 0.
        s->_jgdCount = q.HasField(QStringLiteral("_jgdCount")) && JgdCount() ? int(q.FieldAsInteger(QStringLiteral("_jgdCount"))) : -1;
        AddItem(static_cast<TSchuelerListe&>(*Visited), s);
        // Set last, after all values are in and the pupil is in the list, because the setters
        // above would otherwise work on an object already declared finished.
        SetFinalState(*s, posPK);
    }
    // Readers whose query counts the jahrgangsdaten rows override this with true.
    virtual bool JgdCount() const { return false; }
};

// Compares the class name exactly instead of using dynamic_cast. The list classes share a base,
// and each needs its own query, so a derived list must not be caught by the reader of its base
// class.
template <class L>
bool isListe(const TtiObject& o)
{
    return o.ClassInfo().Name() == L::StaticClassInfo().Name() && o.ObjectState() == posEmpty;
}

class TVisAlleSchuelerListe_ReadPK : public TVisSchuelerListeReadPK {
public:
    bool AcceptVisitor(TtiObject& o) override { return isListe<TAlleSchuelerListe>(o); }
    // The inner join leaves out a schueler row that has no person row.
    QString SQL() const override { return QStringLiteral("SELECT   %1 FROM   schueler s INNER JOIN person p ON (s.Id=p.Id)").arg(kListenSpalten); }
};

// Lists pupils who have no jahrgangsdaten row whatever, regardless of group or status. This is
// narrower than TVisSchuelerListe_Read, which also takes pupils having rows without a group.
class TVisSchuelerLeichenListe_ReadPK : public TVisSchuelerListeReadPK {
public:
    bool AcceptVisitor(TtiObject& o) override { return isListe<TSchuelerLeichenListe>(o); }
    QString SQL() const override
    {
        return QStringLiteral("SELECT   %1 FROM   schueler s INNER JOIN person p ON (s.Id=p.Id) WHERE   s.id NOT IN (SELECT DISTINCT schuelerid FROM jahrgangsdaten j)")
            .arg(kListenSpalten);
    }
};

class TVisSchuelerOhneZuordnungListe_ReadPK : public TVisSchuelerListeReadPK {
public:
    bool AcceptVisitor(TtiObject& o) override { return isListe<TSchuelerOhneZuordnungListe>(o); }
    void Execute(TtiObject& o) override
    {
        // FilterLauf gets the first chance to fill the list, and the SQL below runs only if it
        // returns false. It is handed the plain field names, so "p.Id" becomes "Id", with
        // _jgdCount added at the end. These have to be the names MapRowToObject reads.
        if (!FilterLauf(o, fbSchuelerOhneGruppe, kListenSpalten.split(QStringLiteral(", ")).replaceInStrings(QStringLiteral("p."), QString()) << QStringLiteral("_jgdCount")))
            TVisSchuelerListeReadPK::Execute(o);
    }
    QString SQL() const override
    {
        // The subquery counts all jahrgangsdaten rows of the pupil, while the WHERE clause only
        // asks for one with GruppeID -1 and status 0. A pupil with one such row and two others
        // gets the count 3, and the count is never below 1.
        return QStringLiteral("SELECT   %1, (SELECT COUNT(*) FROM jahrgangsdaten jc WHERE jc.SchuelerId = p.Id) AS _jgdCount "
                              "FROM   schueler s INNER JOIN person p ON (s.Id=p.Id) "
                              "WHERE   p.Id IN (SELECT SchuelerId FROM jahrgangsdaten WHERE ( (GruppeID = -1 ) and status = 0))")
            .arg(kListenSpalten);
    }

protected:
    bool JgdCount() const override { return true; }
};

// Frame of both export queries. %1 extends the join condition on schulgliederung and may be empty;
// %2 is the closing condition and must not be, since it follows an AND. There is one result row
// per matching jahrgangsdaten row, so a pupil with two of them appears twice in the list.
const QString kExportSelect = QStringLiteral(
    "SELECT   j.UpdateCount, j.SchuelerId, sj.Bezeichnung AS Schuljahr, sf.Kennzahl AS SGL, g.Jahrgangsstufe, j.Status, j.EndDatum, "
    "p.ID, p.UpdateCount AS PUpdateCount, p.Rufname, p.Nachname, p.Geschlecht, p.Geburtsdatum, p.Identnummer "
    "FROM   jahrgangsdaten j INNER JOIN gruppe g ON (j.GruppeId = g.Id) "
    "INNER JOIN schulgliederung sgl ON (g.SchulgliederungId = sgl.Id%1) "
    "INNER JOIN schulform sf ON (sgl.SchulformId = sf.Id) INNER JOIN schuljahr sj ON (sgl.SchuljahrId = sj.Id) "
    "INNER JOIN person p ON (p.Id=j.SchuelerId) WHERE   j.status = 0 AND %2");

// Exports one year group of one schulgliederung. The schulgliederung comes from the list object
// and the year group from ApplicationData, so both must be set before the list is read.
class TVisOberstufenExportSchuelerListe_ReadPK : public TVisSchuelerListeReadPK {
public:
    bool AcceptVisitor(TtiObject& o) override { return isListe<TOberstufenExportSchuelerListe>(o); }
    QString SQL() const override
    {
        return kExportSelect.arg(QStringLiteral(" AND sgl.id = :SchulgliederungID"), QStringLiteral("g.Jahrgangsstufe = :Jahrgangsstufe"));
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        q.SetParamInteger(QStringLiteral("SchulgliederungID"), static_cast<TSchuelerListe&>(*Visited).SchulgliederungID);
        q.SetParamInteger(QStringLiteral("Jahrgangsstufe"), ApplicationData().OberstufenExportJahrgang);
    }
};

// The numbers of a value list such as "(9,10,11)"; raises EModelError for
// anything but whole numbers.
QStringList zahlenListe(const QString& text)
{
    // The brackets are optional but must come as a pair: "(9,10)" and "9, 10" both give 9 and 10,
    // while "(9" keeps its bracket and is rejected below.
    QString s = text.trimmed();
    if (s.startsWith(QLatin1Char('(')) && s.endsWith(QLatin1Char(')')))
        s = s.mid(1, s.size() - 2);
    QStringList out;
    // Splitting an empty text yields one empty part, which is no number. So "", "()" and "9,,10"
    // all raise the error, and a list returned from here has at least one entry.
    for (const QString& teil : s.split(QLatin1Char(','))) {
        const QString t = teil.trimmed();
        bool ok = false;
        t.toLongLong(&ok);
        // toLongLong accepts a sign, so signs are refused separately. A number too large for 64
        // bits fails through ok.
        if (!ok || t.startsWith(QLatin1Char('+')) || t.startsWith(QLatin1Char('-')))
            throw EModelError(QStringLiteral("Ungültige Werteliste \"%1\".").arg(text));
        // The text is kept and not the number, so leading zeros survive: "07" stays "07" where the
        // value is later bound as text.
        out << t;
    }
    return out;
}

// Builds the bracketed list for an IN condition: "k" and 3 give "(:k0, :k1, :k2)". With n = 0 the
// brackets would be empty, so callers pass at least 1.
QString platzhalter(const QString& praefix, qsizetype n)
{
    QStringList l;
    for (qsizetype i = 0; i < n; ++i)
        l << QStringLiteral(":%1%2").arg(praefix).arg(i);
    return QStringLiteral("(") + l.join(QStringLiteral(", ")) + QStringLiteral(")");
}

// Exports the pupils whose Kennzahl and Jahrgangsstufe occur in two value lists held by the list
// object. The values never enter the SQL text: they are parsed into numbers, the text gets only
// placeholders, and the numbers are bound to them. The statement's length thus changes with the
// lists.
class TVisSchuelerNachKennzahlExportSchuelerListe_ReadPK : public TVisSchuelerListeReadPK {
public:
    bool AcceptVisitor(TtiObject& o) override { return isListe<TSchuelerNachKennzahlExportSchuelerListe>(o); }
    // One placeholder per number (one each before the first run).
    QString SQL() const override { return sqlFor(std::max<qsizetype>(1, m_kennzahlen.size()), std::max<qsizetype>(1, m_stufen.size())); }
    // Both lists must be parsed before the base class runs, because SQL() takes the number of
    // placeholders from them and SetupParams the values. A malformed list raises EModelError here,
    // before any query is made. The cast relies on AcceptVisitor having matched the class.
    void Execute(TtiObject& object) override
    {
        const auto& l = static_cast<const TSchuelerNachKennzahlExportSchuelerListe&>(object);
        m_kennzahlen = zahlenListe(l.KennzahlAsSQLList);
        m_stufen = zahlenListe(l.JahrgangsstufeAsSQLList);
        TVisSchuelerListeReadPK::Execute(object);
    }

protected:
    QString sqlFor(qsizetype kennzahlen, qsizetype stufen) const
    {
        // The inner arg call fills in the two placeholder lists first, then the finished condition
        // goes into the frame. For two Kennzahlen and one Stufe it reads "sf.Kennzahl IN (:k0,
        // :k1) AND g.Jahrgangsstufe IN (:j0)". The letters k and j keep the two series of names
        // apart.
        return kExportSelect.arg(QString(), QStringLiteral("sf.Kennzahl IN %1 AND g.Jahrgangsstufe IN %2")
                                                .arg(platzhalter(QStringLiteral("k"), kennzahlen), platzhalter(QStringLiteral("j"), stufen)));
    }
    void SetupParams(TVisQuery& q) override
    {
        // Names and numbering must match platzhalter, which also counts from 0. Kennzahl is bound
        // as text and Jahrgangsstufe below as an integer.
        for (qsizetype i = 0; i < m_kennzahlen.size(); ++i)
            q.SetParamString(QStringLiteral("k%1").arg(i), m_kennzahlen[i]);
        for (qsizetype i = 0; i < m_stufen.size(); ++i)
            q.SetParamInteger(QStringLiteral("j%1").arg(i), m_stufen[i].toLongLong());
    }

private:
    // Values of the current run. Execute replaces them each time, so nothing is carried over from
    // one list object to the next.
    QStringList m_kennzahlen;
    QStringList m_stufen;
};

} // namespace

// Kept apart from the person readers so that the caller can place it before them; the pupils it
// creates are what they then fill.
void RegisterVisSchuelerListeRead(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisSchuelerListe_Read>(m, "StandardTask_Read", "TVisSchuelerListe_Read");
}

void RegisterVisPersonRead(TPersistenceManager& m)
{
    // The person reader is registered ahead of the pupil reader, which depends on the state it
    // leaves behind: posEmpty to go on, posDeleted to stop.
    RegisterVisitorClass<TVisPerson_Read>(m, "StandardTask_Read", "TVisPerson_Read");
    RegisterVisitorClass<TVisSchueler_Read>(m, "StandardTask_Read", "TVisSchueler_Read");
}

// The persons of the guardians that the link reader created.
void RegisterVisPersonVerantwortlicherRead(TPersistenceManager& m)
{
    // The same class as in RegisterVisPersonRead under a second name. The guardians don't exist
    // yet when the first one runs, so the person table needs another pass after they have been
    // created.
    RegisterVisitorClass<TVisPerson_Read>(m, "StandardTask_Read", "TVisPersonVerantwortlicher_Read");
}

void RegisterVisPersonReadPK(TPersistenceManager& m)
{
    // All of these belong to the ReadPK task. The class of the object decides which one acts,
    // since each list reader matches exactly one list class.
    RegisterVisitorClass<TVisPerson_ReadPK>(m, "StandardTask_ReadPK", "TVisPerson_ReadPK");
    RegisterVisitorClass<TVisAlleSchuelerListe_ReadPK>(m, "StandardTask_ReadPK", "TVisAlleSchuelerListe_ReadPK");
    RegisterVisitorClass<TVisSchuelerLeichenListe_ReadPK>(m, "StandardTask_ReadPK", "TVisSchuelerLeichenListe_ReadPK");
    RegisterVisitorClass<TVisSchuelerOhneZuordnungListe_ReadPK>(m, "StandardTask_ReadPK", "TVisSchuelerOhneZuordnungListe_ReadPK");
}

void RegisterVisExportListenReadPK(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisOberstufenExportSchuelerListe_ReadPK>(m, "StandardTask_ReadPK", "TVisOberstufenExportSchuelerListe_ReadPK");
    RegisterVisitorClass<TVisSchuelerNachKennzahlExportSchuelerListe_ReadPK>(m, "StandardTask_ReadPK",
                                                                               "TVisSchuelerNachKennzahlExportSchuelerListe_ReadPK");
}

// Registers only the person row, separately from RegisterVisSchuelerCreate, so the caller decides
// what is written between the person and the rows sharing its Id.
void RegisterVisPersonCreate(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisPerson_Create>(m, "StandardTask_Save", "TVisPerson_Create");
}

void RegisterVisSchuelerCreate(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisBild_Create>(m, "StandardTask_Save", "TVisBild_Create");
    RegisterVisitorClass<TVisSchueler_Create>(m, "StandardTask_Save", "TVisSchueler_Create");
}

void RegisterVisPersonUpdate(TPersistenceManager& m)
{
    // A changed pupil is accepted by both the person and the schueler update, which together write
    // its two rows. The picture has its own state and is written only if that is posUpdate.
    RegisterVisitorClass<TVisPerson_Update>(m, "StandardTask_Save", "TVisPerson_Update");
    RegisterVisitorClass<TVisBild_Update>(m, "StandardTask_Save", "TVisBild_Update");
    RegisterVisitorClass<TVisSchueler_Update>(m, "StandardTask_Save", "TVisSchueler_Update");
}

void RegisterVisPersonDelete(TPersistenceManager& m)
{
    // The schueler row is registered before the person row with the same Id. The two person
    // visitors exclude each other by class, so a given object is either removed or marked.
    RegisterVisitorClass<TVisSchueler_Delete>(m, "StandardTask_Save", "TVisSchueler_Delete");
    RegisterVisitorClass<TVisPerson_DeletePhysical>(m, "StandardTask_Save", "TVisPerson_DeletePhysical");
    RegisterVisitorClass<TVisPerson_DeleteLogical>(m, "StandardTask_Save", "TVisPerson_DeleteLogical");
    RegisterVisitorClass<TVisBild_Delete>(m, "StandardTask_Save", "TVisBild_Delete");
}

} // namespace orvik
