/*
 * Keeps a user's login data, the id of the role and a list of rights that the user object owns.
 * The role itself is not held but looked up in the application's role list, so it can be missing
 * even when an id is set. Changing the role empties the rights, and they must be filled again
 * afterwards. Most changes are only marked in the object's state, whereas the last login can be
 * written to the database on its own.
 */
#include "datamodel/benutzerliste.h"

#include "datamodel/applicationdata.h"
#include "datamodel/persistencemanager.h"
#include "datamodel/visquery.h"
#include "platform/dataset/transaction.h"

namespace orvik {

tBenutzer::tBenutzer() : fRechte(new tRechteListe(this)) {}

tBenutzer::~tBenutzer() { delete fRechte; }

void tBenutzer::SetName(const QString& v)
{
    fName = v;
    SetDirty(true);
}

void tBenutzer::SetPasswort(const QString& v)
{
    fPasswort = v;
    SetDirty(true);
}

void tBenutzer::SetLastLogin(const QDateTime& v)
{
    fLastLogin = v;
    SetDirty(true);
}

tRolle* tBenutzer::GetRolle() const
{
    // An exception during the lookup counts as no role, so callers need only test for null.
    try {
        tRollenListe* rollen = ApplicationData().Rollen();
        return rollen ? rollen->Find(fRolleOID) : nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

void tBenutzer::SetRolle(tRolle* value)
{
    if (value)
        fRolleOID = value->OID();
    else
        fRolleOID.SetToNull();
    SetDirty(true);
    // The old rights came from the previous role and must not remain under the new one; nothing is
    // loaded in their place here.
    fRechte->Clear();
}

bool tBenutzer::IsValid(TtiObjectErrors& errors) const
{
    const qsizetype before = errors.size();
    // A user on the way out is not checked, so an incomplete one can still be deleted.
    if (ObjectState() != posDelete && ObjectState() != posDeleted) {
        if (fName.trimmed().isEmpty())
            errors << TtiObjectError{QStringLiteral("Name"), QStringLiteral("Benutzer: Es wurde kein Name definiert.")};
        if (fPasswort.trimmed().isEmpty())
            errors << TtiObjectError{QStringLiteral("Passwort"), QStringLiteral("Benutzer: Es wurde kein Passwort definiert.")};
        // SetPasswort leaves the repetition alone, so both must be set before validating. Outer
        // blanks are ignored: "abc " and "abc" agree. An empty password with the repetition "x"
        // gives two errors.
        if (fPasswort.trimmed() != fPasswortWdh.trimmed())
            errors << TtiObjectError{QStringLiteral("PasswortWdh"),
                                     QStringLiteral("Benutzer: Die eingegebenen Passwörter stimmen nicht überein.")};
    }
    return errors.size() == before;
}

tBenutzer* tBenutzer::Clone() const
{
    auto* c = new tBenutzer;
    c->Assign(*this);
    // Set after Assign, so the copy ends with the source's state.
    c->SetObjectState(ObjectState());
    return c;
}

void tBenutzer::AssignPublishedProps(const TtiObject& source)
{
    if (const auto* s = dynamic_cast<const tBenutzer*>(&source)) {
        fName = s->fName;
        fPasswort = s->fPasswort;
        // The repetition is copied too; without it a copy of a valid user would fail the
        // comparison in IsValid.
        fPasswortWdh = s->fPasswortWdh;
        fLastLogin = s->fLastLogin;
    }
}

void tBenutzer::AssignClassProps(const TtiObject& source)
{
    if (const auto* s = dynamic_cast<const tBenutzer*>(&source)) {
        fRolleOID = s->fRolleOID;
        // Copies into the existing list, so each user keeps and deletes its own.
        fRechte->Assign(*s->fRechte);
    }
}

QVariant tBenutzer::GetPropValue(const QString& name) const
{
    if (PropIs(name, "Name"))
        return fName;
    if (PropIs(name, "LastLogin"))
        return fLastLogin;
    if (PropIs(name, "RolleID") || PropIs(name, "RolleOID"))
        return fRolleOID.AsVariant();
    return TBaseBenutzerList::GetPropValue(name);
}

void tBenutzer::SetDeleted(bool value)
{
    // Deletion cannot be taken back here: false changes nothing.
    if (!value || ObjectState() == posDeleted)
        return;
    // A user still in posCreate has no row to remove and goes straight to posDeleted; any other
    // waits in posDelete.
    SetObjectState(ObjectState() == posCreate ? posDeleted : posDelete);
}

void tBenutzer::Children(std::vector<TtiObject*>& out) const { out.push_back(fRechte); }

void tBenutzer::SaveLastLogin()
{
    QSqlDatabase db = TPersistenceManager::Instance().Database();
    Transaction tx(db);
    TVisQuery q(db, QStringLiteral("UPDATE benutzer SET LastLogin = :LastLogin WHERE Id = :Id"));
    // Writes the value held now, so SetLastLogin has to come first. The dirty mark it sets remains
    // after this call.
    q.SetParamDateTime(QStringLiteral("LastLogin"), fLastLogin);
    q.SetParam(QStringLiteral("Id"), OID().AsVariant());
    q.ExecSQL();
    // Reached only if the statement did not throw.
    tx.commit();
}

tBenutzerListe* tBenutzerListe::Clone() const
{
    auto* c = new tBenutzerListe;
    c->Assign(*this);
    return c;
}

} // namespace orvik
