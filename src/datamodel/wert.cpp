/*
 * Constructs a value entity with a fresh GUID and its meta type.
 */
#include "datamodel/wert.h"

namespace orvik {

TWert::TWert() : TWert(nullptr) {}

TWert::TWert(const TZeqMetaType* metaType) : TZeqEntity(metaType, QStringLiteral("Wert")), m_guid(NewGuid()) {}

} // namespace orvik
