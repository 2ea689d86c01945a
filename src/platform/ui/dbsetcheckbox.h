#pragma once

#include "platform/ui/fieldbinding.h"

#include <QCheckBox>
#include <QPointer>

namespace orvik {

// A check box that shows and edits one bit (StellenWert) of an integer
// field; several boxes on one field each own their bit.
class TDBSetCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit TDBSetCheckBox(QWidget* parent = nullptr);

    int StellenWert() const { return m_stellenWert; }
    // re-reads the state at once
    void setStellenWert(int mask);
    // the bound field; null when unbound or the binding was destroyed
    FieldBinding* Field() const { return m_field; }
    void setField(FieldBinding* field);
    // name of the field, for the dataset layer that makes the binding
    QString DataField() const { return m_dataField; }
    void setDataField(const QString& name) { m_dataField = name; }
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // the box was toggled since the field was last read
    bool isModified() const { return m_modified; }

    // the state the field gives: checked when value AND StellenWert != 0
    bool FieldState() const;
    // writes the bit back when the box was toggled; other bits stay; may
    // throw the binding's error
    void UpdateRecord();
    // paints the box with the field's state, as a grid paints copies
    void PaintCopy(QPainter& painter, const QRect& rect) const;

protected:
    void nextCheckState() override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void DataChange();

    QPointer<FieldBinding> m_field;
    QString m_dataField;
    int m_stellenWert = 0;
    bool m_readOnly = false;
    bool m_modified = false;
};

} // namespace orvik
