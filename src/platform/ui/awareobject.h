#pragma once

#include <QObject>
#include <QString>

namespace orvik {

// Persistence states of a data-model object.
enum TPerObjectState { posEmpty, posPK, posCreate, posUpdate, posDelete, posDeleted, posClean };

// An object of the data model as the object-aware controls see it; the data
// model's windows adapt their objects to it. Lists are published as QObject*
// properties (Q_PROPERTY) holding a TAwareObjectList.
class TAwareObject : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // the object identifier
    virtual QString OID() const = 0;
    virtual TPerObjectState ObjectState() const = 0;
    virtual void setObjectState(TPerObjectState state) = 0;
    // an entry the user left without content
    virtual bool IsEmpty() const = 0;
    bool IsDeleted() const { return ObjectState() == posDelete || ObjectState() == posDeleted; }
};

// A list of data-model objects.
class TAwareObjectList : public TAwareObject {
    Q_OBJECT
public:
    using TAwareObject::TAwareObject;
    virtual int Count() const = 0;
    virtual TAwareObject* Items(int index) const = 0;
    // takes the entry out of the list and frees it
    virtual void Remove(TAwareObject* entry) = 0;
    // the entry with the identifier; null when there is none
    TAwareObject* Find(const QString& oid) const
    {
        for (int i = 0; i < Count(); ++i)
            if (TAwareObject* o = Items(i); o && o->OID() == oid)
                return o;
        return nullptr;
    }
};

} // namespace orvik
