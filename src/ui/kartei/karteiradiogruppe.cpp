/*
 * Shows one field as a row of radio buttons and writes the clicked button's value back through a
 * binding. A button's id is its index in the texts, and the same index picks its value, so both
 * lists must run in parallel. After a click the buttons are set from the field again, which also
 * undoes the click when the edit was refused.
 */
#include "ui/kartei/karteiradiogruppe.h"

#include "platform/ui/datasetfieldbinding.h"
#include "ui/kartei/karteifehler.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

namespace orvik {

TKarteiRadioGruppe::TKarteiRadioGruppe(const QString& titel, const QStringList& texte, const QVariantList& werte,
                                       Dataset* dataset, const QString& field, QWidget* parent)
    : QGroupBox(titel, parent), m_binding(new DatasetFieldBinding(dataset, field, this)), m_gruppe(new QButtonGroup(this)),
      m_werte(werte)
{
    setObjectName(field);
    auto* l = new QHBoxLayout(this);
    for (int i = 0; i < texte.size(); ++i) {
        auto* b = new QRadioButton(texte[i], this);
        m_gruppe->addButton(b, i);
        l->addWidget(b);
    }
    connect(m_binding, &FieldBinding::dataChanged, this, &TKarteiRadioGruppe::anzeigen);
    connect(m_gruppe, &QButtonGroup::idClicked, this, [this](int id) {
        KarteiAusfuehren(this, [&] {
            if (m_binding->edit())
                m_binding->setValue(m_werte.value(id));
        });
        anzeigen();
    });
    anzeigen();
}

int TKarteiRadioGruppe::itemIndex() const { return m_gruppe->checkedId(); }

void TKarteiRadioGruppe::anzeigen()
{
    const QVariant v = m_binding->value();
    // With the values 1, 2, 3 a field holding 2 gives index 1; null or an unlisted value gives -1
    // and leaves no button checked.
    const int i = v.isNull() ? -1 : int(m_werte.indexOf(v.toInt()));
    // An exclusive group does not let its checked button be unchecked, so the rule is lifted
    // meanwhile. setChecked does not emit idClicked, hence nothing is written back.
    m_gruppe->setExclusive(false);
    for (QAbstractButton* b : m_gruppe->buttons())
        b->setChecked(m_gruppe->id(b) == i);
    m_gruppe->setExclusive(true);
}

} // namespace orvik
