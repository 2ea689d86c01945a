#pragma once

#include "datamodel/wert.h"

#include <memory>
#include <vector>

namespace orvik {

// A named group of a school's values in the maker-wide tree (meta type
// "Gruppe", table gruppe).
class TGlobalGruppe : public TZeqEntity {
public:
    TGlobalGruppe();
    explicit TGlobalGruppe(const TZeqMetaType* metaType);

    QByteArray GUID() const { return m_guid; }
    QString Name() const { return m_name; }
    void SetName(const QString& v) { change(QStringLiteral("Name"), m_name, v); }
    QString Schulnummer() const { return m_schulnummer; }
    void SetSchulnummer(const QString& v) { change(QStringLiteral("Schulnummer"), m_schulnummer, v.left(20)); }
    // Null for a group at the root.
    QByteArray GruppeGUID() const { return m_gruppeGuid; }

    TGlobalGruppe* GruppeParent() const { return m_parent; }
    const std::vector<std::unique_ptr<TGlobalGruppe>>& Gruppen() const { return m_gruppen; }
    const std::vector<std::unique_ptr<TWert>>& Werte() const { return m_werte; }
    // Adds a child group or a value (taking ownership) and links it here.
    TGlobalGruppe* AddGruppe(std::unique_ptr<TGlobalGruppe> child);
    TWert* AddWert(std::unique_ptr<TWert> wert);

private:
    QByteArray m_guid;
    QString m_name;
    QString m_schulnummer;
    QByteArray m_gruppeGuid;
    TGlobalGruppe* m_parent = nullptr;
    std::vector<std::unique_ptr<TGlobalGruppe>> m_gruppen;
    std::vector<std::unique_ptr<TWert>> m_werte;
};

} // namespace orvik
