/*
 * Links groups and values into a tree in which the parent owns its children and each child holds a
 * back pointer and the parent's GUID.
 */
#include "datamodel/globalgruppe.h"

namespace orvik {

TGlobalGruppe::TGlobalGruppe() : TGlobalGruppe(nullptr) {}

TGlobalGruppe::TGlobalGruppe(const TZeqMetaType* metaType)
    : TZeqEntity(metaType, QStringLiteral("Gruppe")), m_guid(NewGuid())
{
}

TGlobalGruppe* TGlobalGruppe::AddGruppe(std::unique_ptr<TGlobalGruppe> child)
{
    child->m_parent = this;
    child->m_gruppeGuid = m_guid;
    m_gruppen.push_back(std::move(child));
    // child is empty after the move, so the pointer comes from the vector.
    return m_gruppen.back().get();
}

TWert* TGlobalGruppe::AddWert(std::unique_ptr<TWert> wert)
{
    wert->m_gruppe = this;
    wert->m_gruppeGuid = m_guid;
    m_werte.push_back(std::move(wert));
    return m_werte.back().get();
}

} // namespace orvik
