/*
 * Fills a combo box from the rows of a lookup dataset, with each key as item data, and keeps it in
 * step with a field binding. Dataset changes rebuild the list and binding changes reselect the
 * entry, both ending in showValue; a user's pick goes the other way, through choose into the
 * binding. m_updating marks changes made by the code itself, which choose ignores.
 */
#include "abidblookupcombo.h"

#include "platform/dataset/dataset.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/fieldbinding.h"
#include "platform/util/exception.h"

#include <QKeyEvent>

namespace orvik {

TAbiDBLookupCombo::TAbiDBLookupCombo(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::activated, this, &TAbiDBLookupCombo::choose);
}

void TAbiDBLookupCombo::setLookup(Dataset* lookup, const QString& keyField, const QString& displayField)
{
    m_lookup = lookup;
    m_keyField = keyField;
    m_displayField = displayField;
    if (lookup)
        connect(lookup, &Dataset::contentChanged, this, &TAbiDBLookupCombo::RefreshList, Qt::UniqueConnection);
    RefreshList();
}

void TAbiDBLookupCombo::setBinding(FieldBinding* binding)
{
    m_binding = binding;
    if (binding)
        connect(binding, &FieldBinding::dataChanged, this, &TAbiDBLookupCombo::showValue);
    showValue();
}

// Clearing drops the selection, so showValue has to run last to find the bound key among the new
// rows. An inactive lookup leaves the list empty.
void TAbiDBLookupCombo::RefreshList()
{
    m_updating = true;
    clear();
    if (m_lookup && m_lookup->isActive()) {
        const int key = m_lookup->fieldByName(m_keyField).index();
        const int display = m_lookup->fieldByName(m_displayField).index();
        for (int r = 0; r < m_lookup->recordCount(); ++r)
            addItem(m_lookup->displayTextAt(r, display), m_lookup->valueAt(r, key));
    }
    m_updating = false;
    showValue();
}

void TAbiDBLookupCombo::showValue()
{
    m_updating = true;
    // A value without a matching row yields -1 from findData, which selects nothing.
    setCurrentIndex(m_binding && m_binding->hasField() ? findData(m_binding->value()) : -1);
    setEnabled(!m_binding || m_binding->canModify());
    m_updating = false;
}

void TAbiDBLookupCombo::choose(int index)
{
    if (m_updating || !m_binding || index < 0)
        return;
    try {
        if (m_binding->edit())
            m_binding->setValue(itemData(index));
    } catch (const Exception& e) {
        ShowErrorBox(this, e.message());
        showValue();
    }
}

void TAbiDBLookupCombo::keyPressEvent(QKeyEvent* event)
{
    // The base class handles the key first; keys without printable text, such as the arrows, do
    // not reach showPopup here.
    QComboBox::keyPressEvent(event);
    if (m_autoDropDown && !event->text().isEmpty() && event->text().at(0).isPrint())
        showPopup();
}

} // namespace orvik
