/*
 * Keeps the box a mirror of its field: anzeigen reads value and editability from the binding, and
 * a click goes to the field first.
 */
#include "ui/kartei/karteicheckbox.h"

#include "platform/ui/datasetfieldbinding.h"
#include "ui/kartei/karteifehler.h"

namespace orvik {

TKarteiCheckBox::TKarteiCheckBox(const QString& text, Dataset* dataset, const QString& field, QWidget* parent)
    : QCheckBox(text, parent), m_binding(new DatasetFieldBinding(dataset, field, this))
{
    setObjectName(field);
    connect(m_binding, &FieldBinding::dataChanged, this, &TKarteiCheckBox::anzeigen);
    anzeigen();
}

void TKarteiCheckBox::anzeigen()
{
    setChecked(m_binding->value().toBool());
    setEnabled(m_binding->canModify());
}

// Replaces Qt's own toggling. The final anzeigen shows what the field really holds, so a refused
// or failed write flips the box back.
void TKarteiCheckBox::nextCheckState()
{
    const bool neu = !isChecked();
    KarteiAusfuehren(this, [&] {
        if (m_binding->edit())
            m_binding->setValue(neu);
    });
    anzeigen();
}

} // namespace orvik
