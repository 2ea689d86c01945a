// Visitors of the school (table schule) and of its sites (table standort).
#include "datamodel/schule.h"
#include "datamodel/standortliste.h"
#include "datamodel/visownedqry.h"
#include "datamodel/visregistrierung.h"

namespace orvik {

namespace {

// The columns that read, insert and update of the school have in common. Each name doubles as a
// parameter name, so an entry added here also needs a line in bindSchule, and one in mapSchule if
// its value is to reach the object. Id and UpdateCount are left out because the UPDATE uses them
// in its condition.
const char* const kSchuleSpalten[] = {"IdentNummer", "Land", "Name", "Adresse", "PLZ", "Ort", "Telefon", "Fax", "EMail",
                                      "Homepage", "Bank", "Logo", "AnzahlStandorte", "SchulleiterID", "Schultraeger",
                                      "StandardLehrmittelausleiheID"};

// Applies the pattern to each column and joins the results in the order of the array. With "%1 =
// :%1" and a comma the text starts IdentNummer = :IdentNummer, Land = :Land, as replace fills both
// places.
QString spalten(const QString& muster, const QString& trenner)
{
    QStringList out;
    for (const char* s : kSchuleSpalten)
        out << QString(muster).replace(QLatin1String("%1"), QLatin1String(s));
    return out.join(trenner);
}

// FieldValue throws on a missing column, so an incomplete SELECT stops the mapping midway with the
// fields before it already overwritten.
void mapSchule(TVisQuery& q, TSchule& s)
{
    s.OID() = TtiOID(q.FieldAsInteger(QStringLiteral("Id")));
    s.SetUpdateCount(q.FieldAsInteger(QStringLiteral("UpdateCount")));
    s.SetIdentNummer(q.FieldAsString(QStringLiteral("IdentNummer")));
    s.SetLand(q.FieldAsString(QStringLiteral("Land")));
    s.SetName(q.FieldAsString(QStringLiteral("Name")));
    s.SetAdresse(q.FieldAsString(QStringLiteral("Adresse")));
    // A number, not text: NULL arrives as 0.
    s.SetPLZ(int(q.FieldAsInteger(QStringLiteral("PLZ"))));
    s.SetOrt(q.FieldAsString(QStringLiteral("Ort")));
    s.SetTelefon(q.FieldAsString(QStringLiteral("Telefon")));
    s.SetFax(q.FieldAsString(QStringLiteral("Fax")));
    s.SetEmail(q.FieldAsString(QStringLiteral("EMail")));
    s.SetHomepage(q.FieldAsString(QStringLiteral("Homepage")));
    s.SetBank(q.FieldAsString(QStringLiteral("Bank")));
    s.SetAnzahlStandorte(int(q.FieldAsInteger(QStringLiteral("AnzahlStandorte"))));
    s.SetSchultraeger(q.FieldAsString(QStringLiteral("Schultraeger")));
    // Passes the raw value on, because FieldAsInteger would already have turned NULL into 0 and
    // the two could no longer be told apart.
    s.SetSchulleiterID(TtiOID::FromVariant(q.FieldValue(QStringLiteral("SchulleiterID"))));
    s.SetStandardLehrmittelausleiheID(TtiOID::FromVariant(q.FieldValue(QStringLiteral("StandardLehrmittelausleiheID"))));
    // The old logo goes first, so a picture that fails leaves none.
    s.SetLogo(std::nullopt);
    const QVariant logo = q.FieldValue(QStringLiteral("Logo"));
    // NULL ends with the logo cleared above; an empty but non-NULL value still goes to FromBytes.
    if (!logo.isNull())
        s.SetLogo(TGrafik::FromBytes(logo.toByteArray()));
}

// Binds the columns of kSchuleSpalten and nothing more. Id and UpdateCount are up to the caller,
// since INSERT and UPDATE treat them differently.
void bindSchule(TVisQuery& q, const TSchule& s)
{
    q.SetParamString(QStringLiteral("IdentNummer"), s.IdentNummer());
    q.SetParamString(QStringLiteral("Land"), s.Land());
    q.SetParamString(QStringLiteral("Name"), s.Name());
    q.SetParamString(QStringLiteral("Adresse"), s.Adresse());
    q.SetParamInteger(QStringLiteral("PLZ"), s.PLZ());
    q.SetParamString(QStringLiteral("Ort"), s.Ort());
    q.SetParamString(QStringLiteral("Telefon"), s.Telefon());
    q.SetParamString(QStringLiteral("Fax"), s.Fax());
    q.SetParamString(QStringLiteral("EMail"), s.Email());
    q.SetParamString(QStringLiteral("Homepage"), s.Homepage());
    q.SetParamString(QStringLiteral("Bank"), s.Bank());
    // A school without a logo must still bind the parameter. The NULL is given the byte array type
    // because SetParamNull would otherwise take it for a string.
    if (s.Logo())
        q.SetParam(QStringLiteral("Logo"), s.Logo()->Bytes());
    else
        q.SetParamNull(QStringLiteral("Logo"), QMetaType::QByteArray);
    q.SetParamInteger(QStringLiteral("AnzahlStandorte"), s.AnzahlStandorte());
    q.SetParam(QStringLiteral("SchulleiterID"), s.SchulleiterID().AsVariant());
    q.SetParamString(QStringLiteral("Schultraeger"), s.Schultraeger());
    q.SetParam(QStringLiteral("StandardLehrmittelausleiheID"), s.StandardLehrmittelausleiheID().AsVariant());
}

// The cast gives null for an object of another class, so the state is compared for schools alone.
bool isSchule(const TtiObject& o, TPerObjectState st) { return dynamic_cast<const TSchule*>(&o) && o.ObjectState() == st; }

// Every row overwrites the one school.
class TVisSchule_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return isSchule(o, posEmpty); }
    // The table is read without a condition, so SetupParams is not overridden.
    QString SQL() const override
    {
        return QStringLiteral("SELECT   Id, UpdateCount, ") + spalten(QStringLiteral("%1"), QStringLiteral(", ")) + QStringLiteral(" FROM   schule ");
    }

protected:
    void MapRowToObject(TVisQuery& q) override { mapSchule(q, static_cast<TSchule&>(*Visited)); }
};

class TVisSchule_Create : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return isSchule(o, posCreate); }
    QString SQL() const override
    {
        // Both lists come from the same array, so the nth column meets the nth parameter; Id and
        // UpdateCount lead in both.
        return QStringLiteral("INSERT INTO schule ( Id, UpdateCount, ") + spalten(QStringLiteral("%1"), QStringLiteral(", "))
             + QStringLiteral(" ) VALUES ( :Id, :UpdateCount, ") + spalten(QStringLiteral(":%1"), QStringLiteral(", ")) + QStringLiteral(" )");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const auto& s = static_cast<const TSchule&>(*Visited);
        BindId(q);
        // The new row starts with the counter the object carries, and later updates are checked
        // against the stored value.
        q.SetParamInteger(QStringLiteral("UpdateCount"), s.UpdateCount());
        bindSchule(q, s);
    }
};

// Writes only if the row still has the counter the object carries. If the object was read with 4
// and another save has since raised the row to 5, the condition UpdateCount = 4 matches no row and
// nothing is overwritten.
class TVisSchule_Update : public TVisOwnedQryUpdateCheck {
public:
    bool AcceptVisitor(TtiObject& o) override { return isSchule(o, posUpdate); }
    QString SQL() const override
    {
        return QStringLiteral("UPDATE schule SET   UpdateCount = :NewUpdateCount, ") + spalten(QStringLiteral("%1 = :%1"), QStringLiteral(", "))
             + QStringLiteral(" WHERE   (Id = :Id) AND (UpdateCount = :UpdateCount)");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        // bindSchule leaves :Id, :UpdateCount and :NewUpdateCount open; BindGuard is the call for
        // these.
        BindGuard(q);
        bindSchule(q, static_cast<const TSchule&>(*Visited));
    }
};

// Unlike the update this looks at Id alone, so the school is deleted whatever its counter says.
class TVisSchule_Delete : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return isSchule(o, posDelete); }
    QString SQL() const override { return QStringLiteral("DELETE FROM schule WHERE Id = :Id"); }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
};

// Used for a single site and for the list. Both SELECTs name the same ten columns, and a column
// dropped from one would make that read throw.
void mapStandort(TVisQuery& q, TStandort& s)
{
    s.OID() = TtiOID(q.FieldAsInteger(QStringLiteral("Id")));
    s.SetUpdateCount(q.FieldAsInteger(QStringLiteral("UpdateCount")));
    s.SetNr(int(q.FieldAsInteger(QStringLiteral("Nr"))));
    s.SetName(q.FieldAsString(QStringLiteral("Name")));
    s.SetAdresse(q.FieldAsString(QStringLiteral("Adresse")));
    s.SetPLZ(int(q.FieldAsInteger(QStringLiteral("PLZ"))));
    s.SetOrt(q.FieldAsString(QStringLiteral("Ort")));
    s.SetTelefon(q.FieldAsString(QStringLiteral("Telefon")));
    s.SetFax(q.FieldAsString(QStringLiteral("Fax")));
    s.SetEmail(q.FieldAsString(QStringLiteral("EMail")));
}

void bindStandort(TVisQuery& q, const TStandort& s)
{
    q.SetParamInteger(QStringLiteral("Nr"), s.Nr());
    q.SetParamString(QStringLiteral("Name"), s.Name());
    q.SetParamString(QStringLiteral("Adresse"), s.Adresse());
    q.SetParamInteger(QStringLiteral("PLZ"), s.PLZ());
    q.SetParamString(QStringLiteral("Ort"), s.Ort());
    q.SetParamString(QStringLiteral("Telefon"), s.Telefon());
    q.SetParamString(QStringLiteral("Fax"), s.Fax());
    // Spelled Email here and in both site statements, while the school's parameter is EMail; SQL
    // and binding have to agree.
    q.SetParamString(QStringLiteral("Email"), s.Email());
}

bool isStandort(const TtiObject& o, TPerObjectState st) { return dynamic_cast<const TStandort*>(&o) && o.ObjectState() == st; }

class TVisStandort_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return isStandort(o, posEmpty); }
    QString SQL() const override
    {
        return QStringLiteral("SELECT   Id, UpdateCount, Nr, Name, Adresse, PLZ, Ort, Telefon, Fax, EMail FROM   standort WHERE  ID = :Id;");
    }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
    void MapRowToObject(TVisQuery& q) override { mapStandort(q, static_cast<TStandort&>(*Visited)); }
};

// Reads the sites of the whole table, without a filter by school or a fixed order.
class TVisStandortListe_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TStandortListe*>(&o) && o.ObjectState() == posEmpty; }
    QString SQL() const override
    {
        return QStringLiteral("SELECT   Id, UpdateCount, Nr, Name, Adresse, PLZ, Ort, Telefon, Fax, EMail FROM   standort;");
    }

protected:
    void MapRowToObject(TVisQuery& q) override
    {
        auto* s = new TStandort;
        BeginItem(*s);
        mapStandort(q, *s);
        // Called after the mapping, so the list receives a filled site.
        AddItem(static_cast<TStandortListe&>(*Visited), s);
    }
};

class TVisStandort_Create : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return isStandort(o, posCreate); }
    QString SQL() const override
    {
        return QStringLiteral("INSERT INTO standort   ( Id, UpdateCount, Nr, Name, Adresse, PLZ, Ort, Telefon, Fax, Email ) "
                              "VALUES   ( :Id, :UpdateCount, :Nr, :Name, :Adresse, :PLZ, :Ort, :Telefon, :Fax, :Email ) ");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const auto& s = static_cast<const TStandort&>(*Visited);
        BindId(q);
        // UpdateCount is bound here and not in bindStandort, because the update takes the same
        // parameter name for its check.
        q.SetParamInteger(QStringLiteral("UpdateCount"), s.UpdateCount());
        bindStandort(q, s);
    }
};

class TVisStandort_Update : public TVisOwnedQryUpdateCheck {
public:
    bool AcceptVisitor(TtiObject& o) override { return isStandort(o, posUpdate); }
    QString SQL() const override
    {
        // Same check as for the school: a counter changed in the meantime means that zero rows
        // match.
        return QStringLiteral("UPDATE standort SET   UpdateCount = :NewUpdateCount,   Nr = :Nr,   Name = :Name,   Adresse = :Adresse, "
                              "  PLZ = :PLZ,   Ort = :Ort,   Telefon = :Telefon,   Fax = :Fax,   Email = :Email "
                              "WHERE   (Id = :Id) AND (UpdateCount = :UpdateCount)");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        BindGuard(q);
        bindStandort(q, static_cast<const TStandort&>(*Visited));
    }
};

} // namespace

void RegisterVisStandortRead(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisStandortListe_Read>(m, "StandardTask_Read", "TVisStandortListe_Read");
    RegisterVisitorClass<TVisStandort_Read>(m, "StandardTask_Read", "TVisStandort_Read");
    RegisterVisitorClass<TVisSchule_Read>(m, "StandardTask_Read", "TVisSchule_Read");
}

void RegisterVisStandortSave(TPersistenceManager& m)
{
    // The state of a site or school decides whether its create or its update takes it.
    RegisterVisitorClass<TVisStandort_Create>(m, "StandardTask_Save", "TVisStandort_Create");
    RegisterVisitorClass<TVisStandort_Update>(m, "StandardTask_Save", "TVisStandort_Update");
    RegisterVisitorClass<TVisSchule_Create>(m, "StandardTask_Save", "TVisSchule_Create");
    RegisterVisitorClass<TVisSchule_Update>(m, "StandardTask_Save", "TVisSchule_Update");
}

void RegisterVisSchuleDelete(TPersistenceManager& m)
{
    // Separate from the other save registrations, so the caller can place it before or after them
    // in the same task.
    RegisterVisitorClass<TVisSchule_Delete>(m, "StandardTask_Save", "TVisSchule_Delete");
}

} // namespace orvik
