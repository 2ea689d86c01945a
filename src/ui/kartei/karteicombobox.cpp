/*
 * Selects the item whose text equals the field's value and writes the text of a chosen item back.
 * Every path ends in anzeigen, so after a failed write the list shows the stored value again.
 */
#include "ui/kartei/karteicombobox.h"

#include "platform/ui/datasetfieldbinding.h"
#include "ui/kartei/karteifehler.h"

namespace orvik {

TKarteiComboBox::TKarteiComboBox(Dataset* dataset, const QString& field, QWidget* parent)
    : QComboBox(parent), m_binding(new DatasetFieldBinding(dataset, field, this))
{
    setObjectName(field);
    connect(m_binding, &FieldBinding::dataChanged, this, &TKarteiComboBox::anzeigen);
    // activated comes only from the user, so the setCurrentIndex in anzeigen cannot start a write.
    connect(this, &QComboBox::activated, this, [this](int i) {
        const QString t = itemText(i);
        KarteiAusfuehren(this, [&] {
            // Choosing the value already stored does not put the row into editing.
            if (m_binding->value().toString() != t && m_binding->edit())
                m_binding->setValue(t);
        });
        anzeigen();
    });
    anzeigen();
}

void TKarteiComboBox::setEintraege(const QStringList& texte)
{
    m_laedt = true;
    clear();
    addItems(texte);
    m_laedt = false;
    anzeigen();
}

QStringList TKarteiComboBox::eintraege() const
{
    QStringList l;
    for (int i = 0; i < count(); ++i)
        l << itemText(i);
    return l;
}

void TKarteiComboBox::showPopup()
{
    if (vorAufklappen)
        vorAufklappen();
    QComboBox::showPopup();
}

// A value without a matching item gives index -1: the box looks empty, the field stays untouched.
void TKarteiComboBox::anzeigen()
{
    setCurrentIndex(findText(m_binding->value().toString()));
}

} // namespace orvik
