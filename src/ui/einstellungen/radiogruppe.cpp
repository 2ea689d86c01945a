/*
 * Builds one radio button per text and gives it its list position as the id in a QButtonGroup, so
 * that ids and item indexes are the same number. The index methods rely on ids running from 0 to
 * count() - 1 without gaps, which setItems restores on each call.
 */
#include "ui/einstellungen/radiogruppe.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvik {

TRadioGruppe::TRadioGruppe(const QString& name, const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent)
    , m_group(new QButtonGroup(this))
{
    setObjectName(name);
    // Must exist before setItems, which adds the buttons to it.
    new QVBoxLayout(this);
    setItems(items);
    connect(m_group, &QButtonGroup::idClicked, this, &TRadioGruppe::itemClicked);
}

int TRadioGruppe::itemIndex() const
{
    return m_group->checkedId();
}

void TRadioGruppe::setItemIndex(int index)
{
    if (index >= 0 && index < count()) {
        m_group->button(index)->setChecked(true);
        return;
    }
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while the
    // selection is cleared. An index past the end clears it too.
    m_group->setExclusive(false);
    for (QAbstractButton* b : m_group->buttons())
        b->setChecked(false);
    m_group->setExclusive(true);
}

QRadioButton* TRadioGruppe::item(int index) const
{
    return qobject_cast<QRadioButton*>(m_group->button(index));
}

void TRadioGruppe::setItems(const QStringList& items)
{
    // buttons() returns a copy of the list, so removing entries while looping is fine.
    for (QAbstractButton* b : m_group->buttons()) {
        m_group->removeButton(b);
        delete b;
    }
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i]);
        m_group->addButton(b, i);
        layout()->addWidget(b);
    }
}

QStringList TRadioGruppe::items() const
{
    QStringList r;
    for (int i = 0; i < count(); ++i)
        r << item(i)->text();
    return r;
}

int TRadioGruppe::count() const
{
    return int(m_group->buttons().size());
}

} // namespace orvik
