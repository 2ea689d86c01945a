// Visitors of the users table.
#include "datamodel/benutzerliste.h"
#include "datamodel/visownedqry.h"
#include "datamodel/visregistrierung.h"
#include "platform/crypto/passwordcrypt.h"

namespace orvik {

namespace {

// Fills a user from a row of benutzer.
void mapBenutzer(TVisQuery& q, tBenutzer& b)
{
    // Both SELECTs include Id. For the single read this sets the id that was asked for; for the
    // list it is the item's only source of it.
    b.OID() = TtiOID(q.FieldAsInteger(QStringLiteral("Id")));
    b.SetName(q.FieldAsString(QStringLiteral("Name")));
    // The column holds the encrypted form and the object the decrypted one; the writer reverses
    // this with EncryptString. Both sides must change together, or stored passwords can no longer
    // be read.
    const QString pw = DecryptString(q.FieldAsString(QStringLiteral("Passwort")));
    b.SetPasswort(pw);
    // The repetition gets the same text, so a freshly loaded user has two matching entries without
    // anyone typing the password again.
    b.SetPasswortWdh(pw);
    b.SetLastLogin(q.FieldAsDateTime(QStringLiteral("LastLogin")));
    // Read as a variant and not as an integer, so that a NULL role reaches TtiOID as NULL and not
    // as a number.
    b.SetRolleOID(TtiOID::FromVariant(q.FieldValue(QStringLiteral("RolleID"))));
}

class TVisBenutzer_Read : public TVisOwnedQrySelect {
public:
    // Besides empty users it takes those in state posPK. Users in other states are not read again,
    // so pending changes are not overwritten.
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<tBenutzer*>(&o) && InState(o, {posEmpty, posPK}); }
    QString SQL() const override
    {
        return QStringLiteral("SELECT Id, Deleted, Name, Passwort, LastLogin, RolleID FROM benutzer WHERE Id = :Id");
    }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
    void MapRowToObject(TVisQuery& q) override
    {
        auto& b = static_cast<tBenutzer&>(*Visited);
        mapBenutzer(q, b);
        // The statement does not filter on Deleted, so a deleted user can still be loaded by id,
        // for instance for an old reference, and is then recognisable by posDeleted.
        SetFinalState(b, q.FieldAsBoolean(QStringLiteral("Deleted")) ? posDeleted : posClean);
    }
};

class TVisBenutzerListe_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<tBenutzerListe*>(&o) && o.ObjectState() == posEmpty; }
    QString SQL() const override
    {
        // Unlike the single read, the list leaves deleted users out in the database.
        return QStringLiteral("SELECT Id, Deleted, Name, Passwort, LastLogin, RolleID FROM benutzer WHERE Deleted = 0");
    }

protected:
    void MapRowToObject(TVisQuery& q) override
    {
        auto* b = new tBenutzer;
        // Each row gets a new user, which is mapped completely before AddItem hands it to the
        // list.
        BeginItem(*b);
        mapBenutzer(q, *b);
        SetFinalState(*b, q.FieldAsBoolean(QStringLiteral("Deleted")) ? posDeleted : posClean);
        AddItem(static_cast<tBenutzerListe&>(*Visited), b);
    }
};

// Writes all editable columns of a user. There is no update counter in this table's statements, so
// of two saves the later one stands. Deleted is not touched.
class TVisBenutzer_Update : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<tBenutzer*>(&o) && o.ObjectState() == posUpdate; }
    QString SQL() const override
    {
        return QStringLiteral("UPDATE benutzer SET Name = :Name, Passwort = :Passwort, LastLogin = :LastLogin, "
                              "RolleID = :RolleID WHERE Id = :Id");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const auto& b = static_cast<const tBenutzer&>(*Visited);
        q.SetParam(QStringLiteral("Id"), b.OID().AsVariant());
        q.SetParamString(QStringLiteral("Name"), b.Name());
        q.SetParamString(QStringLiteral("Passwort"), EncryptString(b.Passwort()));
        q.SetParamDateTime(QStringLiteral("LastLogin"), b.LastLogin());
        q.SetParam(QStringLiteral("RolleID"), b.RolleOID().AsVariant());
    }
};

// Shares the parameters of the update, whose names are the same in the INSERT. It must therefore
// accept posCreate itself, or it would inherit the test for posUpdate.
class TVisBenutzer_Create : public TVisBenutzer_Update {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<tBenutzer*>(&o) && o.ObjectState() == posCreate; }
    QString SQL() const override
    {
        return QStringLiteral("INSERT INTO benutzer (Id, Name, Passwort, LastLogin, RolleID) "
                              "VALUES (:Id, :Name, :Passwort, :LastLogin, :RolleID)");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        TVisBenutzer_Update::SetupParams(q);
        // Has to follow the inherited call, which binds the object's LastLogin; the later NULL
        // replaces it. A new user thus starts without a login date, whatever the object holds.
        q.SetParamNull(QStringLiteral("LastLogin"), QMetaType::QDateTime);
    }
};

// The row stays, marked deleted.
class TVisBenutzer_Delete : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<tBenutzer*>(&o) && o.ObjectState() == posDelete; }
    QString SQL() const override { return QStringLiteral("UPDATE benutzer SET Deleted = True WHERE (Id = :Id)"); }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
};

} // namespace

void RegisterVisBenutzerRead(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisBenutzer_Read>(m, "BenutzerTask_Read", "TVisBenutzer_Read");
    RegisterVisitorClass<TVisBenutzerListe_Read>(m, "BenutzerTask_Read", "TVisBenutzerListe_Read");
}

// The three visitors test for different states, so a user in a given state is accepted by just one
// of them.
void RegisterVisBenutzerWrite(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisBenutzer_Delete>(m, "BenutzerTask_Write", "TVisBenutzer_Delete");
    RegisterVisitorClass<TVisBenutzer_Update>(m, "BenutzerTask_Write", "TVisBenutzer_Update");
    RegisterVisitorClass<TVisBenutzer_Create>(m, "BenutzerTask_Write", "TVisBenutzer_Create");
}

} // namespace orvik
