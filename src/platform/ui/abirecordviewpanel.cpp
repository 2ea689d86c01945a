/*
 * Builds a form with a label and a line edit per dataset field and hides the rows that a callback
 * declares hidden for the current record. Each edit shows its value through a binding and writes
 * it back when editing finishes. Dataset changes lead to AdjustVisibles, which compares wanted and
 * present visibility and, after a change to an observed field, also moves the focus. The order of
 * m_controls is the form order and decides where the focus goes.
 */
#include "abirecordviewpanel.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "platform/ui/datasetfieldbinding.h"
#include "platform/ui/errorbox.h"
#include "platform/util/exception.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace orvik {

TAbiRecordViewPanel::TAbiRecordViewPanel(QWidget* parent) : QWidget(parent)
{
    new QFormLayout(this);
}

void TAbiRecordViewPanel::setDataset(Dataset* ds, const QStringList& fields)
{
    m_ds = ds;
    auto* form = static_cast<QFormLayout*>(layout());
    QStringList names = fields;
    if (names.isEmpty())
        for (int i = 0; i < ds->fieldCount(); ++i)
            if (ds->field(i).isVisible())
                names << ds->field(i).name();
    for (const QString& name : names) {
        Field& f = ds->fieldByName(name);
        auto* label = new QLabel(f.displayLabel(), this);
        label->setObjectName(QStringLiteral("Label_") + name);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Edit_") + name);
        auto* binding = new DatasetFieldBinding(ds, name, edit);
        auto show = [edit, binding] {
            edit->setText(binding->displayText());
            edit->setReadOnly(!binding->canModify());
        };
        connect(binding, &FieldBinding::dataChanged, edit, show);
        connect(edit, &QLineEdit::editingFinished, edit, [edit, binding] {
            // Finishing also fires when the focus merely leaves; setText resets the modified flag,
            // so only text typed by the user is written.
            if (!edit->isModified())
                return;
            // Cleared before writing, because the error box takes the focus and can fire
            // editingFinished again, which would repeat the write.
            edit->setModified(false);
            try {
                if (binding->edit())
                    binding->setValue(edit->text());
            } catch (const Exception& e) {
                ShowErrorBox(edit, e.message());
            }
        });
        show();
        form->addRow(label, edit);
        LabelList[name.toUpper()] = label; // a newer label of the name replaces the older
        m_fieldOf[edit] = name;
        m_controls << edit;
    }
    connect(ds, &Dataset::dataChange, this, [this](Field* f) {
        // A null field causes a full re-evaluation without touching the focus; a change to a field
        // that is not observed does nothing here.
        if (!f)
            AdjustVisibles(false);
        else if (isObserved(f->name()))
            AdjustVisibles(true);
    });
    // Deferred to the event loop, so a callback assigned right after setDataset already counts in
    // the first evaluation.
    QTimer::singleShot(0, this, [this] { AdjustVisibles(false); });
}

QWidget* TAbiRecordViewPanel::Control(const QString& field) const
{
    for (auto& [w, name] : m_fieldOf)
        if (name.compare(field, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

QLabel* TAbiRecordViewPanel::Label(const QString& field) const
{
    auto it = LabelList.find(field.toUpper());
    return it == LabelList.end() ? nullptr : it->second;
}

bool TAbiRecordViewPanel::isObserved(const QString& field) const
{
    const QString obs = FObservedFields.toUpper();
    const QString f = field.toUpper();
    return !f.isEmpty() && (obs.startsWith(f) || obs.contains(u';' + f));
}

bool TAbiRecordViewPanel::isHidden(const QString& field)
{
    // Without a callback or a current record, every field counts as shown.
    if (!FOnIsFieldHidden || !m_ds || !m_ds->isActive() || m_ds->isEmpty())
        return false;
    bool hidden = false;
    FOnIsFieldHidden(this, m_ds->findField(field), hidden);
    return hidden;
}

void TAbiRecordViewPanel::AdjustVisibles(bool fieldChange)
{
    if (!m_ds)
        return;
    QWidget* active = QApplication::focusWidget();
    const int activeIdx = int(m_controls.indexOf(active));
    QList<bool> visible;
    // All answers are collected before the first widget changes, so the search for the next field
    // sees the coming state, not the present one.
    for (QWidget* c : m_controls)
        visible << !isHidden(m_fieldOf[c]);

    QWidget* target = active;
    int mark = activeIdx; // -1: the focus is outside the panel
    for (int i = 0; i < m_controls.size(); ++i) {
        QWidget* c = m_controls[i];
        // isHidden reports the widget's own state, so the comparison also holds while the panel
        // itself is not on screen.
        if (visible[i] == !c->isHidden())
            continue;
        if (fieldChange && active) {
            if (!visible[i] && c == target) {
                // the focused field goes: on to the next field, or beyond the panel
                int next = i + 1;
                while (next < m_controls.size() && !visible[next])
                    ++next;
                target = next < m_controls.size() ? m_controls[next] : nullptr;
                mark = next;
            } else if (visible[i] && mark >= 0 && i < mark) {
                target = c;
                mark = i;
            }
        }
        c->setVisible(visible[i]);
        if (QLabel* l = Label(m_fieldOf[c]))
            l->setVisible(visible[i]);
    }
    // The focus is set once all rows have their final visibility, since Qt itself moves it on when
    // a focused widget is hidden. A null target means no visible field follows, so the focus goes
    // along the tab order.
    if (fieldChange && active && target != active) {
        if (target)
            target->setFocus();
        else
            focusNextChild();
    }
}

} // namespace orvik
