/*
 * Keeps a field value in memory for bound controls: setValue stores a control's input silently,
 * while assign and setHasField emit dataChanged so that controls read again.
 */
#include "platform/ui/fieldbinding.h"

#include <stdexcept>
#include <utility>

namespace orvik {

ValueFieldBinding::ValueFieldBinding(QVariant value, QObject* parent)
    : FieldBinding(parent), m_value(std::move(value))
{
}

void ValueFieldBinding::setValue(const QVariant& value)
{
    if (!canModify())
        throw std::runtime_error("Das Feld kann nicht geändert werden.");
    m_value = value;
}

bool ValueFieldBinding::edit()
{
    if (!canModify())
        return false;
    m_editing = true;
    return true;
}

void ValueFieldBinding::assign(const QVariant& value)
{
    m_value = value;
    emit dataChanged();
}

void ValueFieldBinding::setHasField(bool hasField)
{
    m_hasField = hasField;
    emit dataChanged();
}

void ValueFieldBinding::post()
{
    // Directly connected controls write their pending values during this emit, so edit state ends
    // only afterwards.
    emit updateDataRequested();
    m_editing = false;
}

} // namespace orvik
