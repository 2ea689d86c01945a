#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace orvik {

// A framed group of radio buttons addressed by item index (-1: none).
class TRadioGruppe : public QGroupBox {
    Q_OBJECT
public:
    TRadioGruppe(const QString& name, const QString& caption, const QStringList& items, QWidget* parent = nullptr);

    int itemIndex() const;
    // -1 clears the selection.
    void setItemIndex(int index);
    QRadioButton* item(int index) const;
    int count() const;
    // Replaces the items; none is chosen afterwards.
    void setItems(const QStringList& items);
    QStringList items() const;

signals:
    // The user chose an item.
    void itemClicked(int index);

private:
    QButtonGroup* m_group;
};

} // namespace orvik
