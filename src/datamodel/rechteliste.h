#pragma once

#include "datamodel/basebenutzer.h"
#include "datamodel/modelerrors.h"
#include "datamodel/recht.h"
#include "datamodel/rolle.h"

namespace orvik {

// A typed list of the user tables; Find raises for an item of another class.
template <class T>
class TBenutzerTypedList : public TTypedList<T, TBaseBenutzerList> {
public:
    using TTypedList<T, TBaseBenutzerList>::TTypedList;
    T* Find(const TtiOID& oid) const
    {
        TtiObject* o = TBaseBenutzerList::Find(oid);
        if (!o)
            return nullptr;
        auto* t = dynamic_cast<T*>(o);
        if (!t)
            throw EModelError(QStringLiteral("Das Objekt %1 hat nicht die erwartete Klasse.").arg(o->ClassName()));
        return t;
    }
};

// The rights of one user (through the user's role).
class tRechteListe : public TBenutzerTypedList<tRecht> {
    ORVIK_MODEL_CLASS(tRechteListe, TBaseBenutzerList)
public:
    using TBenutzerTypedList<tRecht>::TBenutzerTypedList;
};

// All roles.
class tRollenListe : public TBenutzerTypedList<tRolle> {
    ORVIK_MODEL_CLASS(tRollenListe, TBaseBenutzerList)
public:
    using TBenutzerTypedList<tRolle>::TBenutzerTypedList;
};

} // namespace orvik
