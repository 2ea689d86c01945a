#pragma once

#include "datamodel/rechteliste.h"

#include <QDateTime>

namespace orvik {

// A user of the administration system: name, password (in clear in
// memory, stored in the reversible encrypted form), last login, role and
// the rights that the role gives.
class tBenutzer : public TBaseBenutzerList {
    ORVIK_MODEL_CLASS(tBenutzer, TBaseBenutzerList)
public:
    tBenutzer();
    ~tBenutzer() override;

    QString Name() const { return fName; }
    void SetName(const QString& v);
    QString Passwort() const { return fPasswort; }
    void SetPasswort(const QString& v);
    QString PasswortWdh() const { return fPasswortWdh; }
    void SetPasswortWdh(const QString& v) { fPasswortWdh = v; }
    QDateTime LastLogin() const { return fLastLogin; }
    void SetLastLogin(const QDateTime& v);
    const TtiOID& RolleOID() const { return fRolleOID; }
    void SetRolleOID(const TtiOID& v) { fRolleOID = v; }
    // The role in the context's role list; none on any failure.
    tRolle* GetRolle() const;
    tRolle* Rolle() const { return GetRolle(); }
    // Takes the role's identifier (null for none); the rights are emptied.
    void SetRolle(tRolle* value);
    tRechteListe* Rechte() const { return fRechte; }

    bool IsEmpty() const { return fName.trimmed().isEmpty(); }
    bool IsValid(TtiObjectErrors& errors) const override;
    using TtiObject::IsValid;
    tBenutzer* Clone() const;
    void AssignPublishedProps(const TtiObject& source) override;
    void AssignClassProps(const TtiObject& source) override;
    QVariant GetPropValue(const QString& name) const override;
    QString GetCaption() const override { return fName; }

    // A user is an entity: deleting marks the user alone (its rights are
    // the shared rights of its role and stay).
    bool IsList() const override { return false; }
    void SetDeleted(bool value) override;
    void Children(std::vector<TtiObject*>& out) const override;

    // Writes the column LastLogin alone (one statement in a transaction of
    // its own); the user's state is not changed.
    void SaveLastLogin();

private:
    QString fName;
    QString fPasswort;
    QString fPasswortWdh;
    QDateTime fLastLogin;
    TtiOID fRolleOID;
    tRechteListe* fRechte;
};

} // namespace orvik
