#pragma once

#include "datamodel/lehrer.h"
#include "datamodel/personenliste.h"

namespace orvik {

// Teachers and other staff.
class TLehrerListe : public TPersonenListe {
    ORVIK_MODEL_CLASS(TLehrerListe, TPersonenListe)
public:
    using TPersonenListe::TPersonenListe;
    TLehrer* GetItems(int index) const { return static_cast<TLehrer*>(TPersonenListe::GetItems(index)); }
    TLehrer* Items(int index) const { return GetItems(index); }
    TLehrer* Find(const TtiOID& oid) const { return static_cast<TLehrer*>(TPersonenListe::Find(oid)); }
    int Add(TLehrer* item) { return TPersonenListe::Add(item); }
    void Insert(int index, TLehrer* item) { TPersonenListe::Insert(index, item); }
    void Remove(TLehrer* item) { TPersonenListe::Remove(item); }
    void SetItems(int index, TLehrer* item) { TPersonenListe::SetItems(index, item); }
    TtiObject* CreateItem() const override { return new TLehrer; }
    QString GetCaption() const override { return QStringLiteral("Lehrkräfte && weiteres Personal"); }

    // The first two letters of the surname made unique; empty without a surname.
    static QString GetGeneratedUniqueKuerzel(const TLehrer& lehrer);
    // Empties the personal data of every teacher who has left, in one
    // transaction.
    void ClearAndSaveDatenschutz();
};

// The teacher in the context's list, read first when still unread; nothing
// for a null id, when not found or when the lookup fails.
TLehrer* LehrerDerListe(const TtiOID& id);

} // namespace orvik
