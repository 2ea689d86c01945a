#pragma once

#include "platform/dataset/dataset.h"
#include <QComboBox>
#include <QPointer>

namespace orvik {

class FieldBinding;

// A lookup combo over a dataset: shows the display field of the lookup
// rows and writes the key of the chosen row into the bound field; opens its
// list as soon as the user types.
class TAbiDBLookupCombo : public QComboBox {
    Q_OBJECT
public:
    explicit TAbiDBLookupCombo(QWidget* parent = nullptr);

    void setLookup(Dataset* lookup, const QString& keyField, const QString& displayField);
    void setBinding(FieldBinding* binding);
    bool AutoDropDown() const { return m_autoDropDown; }
    // Reloads the list from the lookup dataset.
    void RefreshList();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showValue();
    void choose(int index);

    QPointer<Dataset> m_lookup;
    QPointer<FieldBinding> m_binding;
    QString m_keyField;
    QString m_displayField;
    bool m_autoDropDown = true;
    bool m_updating = false;
};

} // namespace orvik
