#pragma once

#include <QComboBox>
#include "platform/ui/datasetfieldbinding.h"

#include <QPointer>

#include <functional>

namespace orvik {

class Dataset;


// A drop-down list on one text field: the chosen item's text is the value;
// the owner may rebuild the list each time it drops down.
class TKarteiComboBox : public QComboBox {
    Q_OBJECT
public:
    TKarteiComboBox(Dataset* dataset, const QString& field, QWidget* parent = nullptr);
    DatasetFieldBinding* binding() const { return m_binding; }
    // Replaces the items and shows the field's value again.
    void setEintraege(const QStringList& texte);
    QStringList eintraege() const;
    std::function<void()> vorAufklappen;

    void showPopup() override;

private:
    void anzeigen();
    QPointer<DatasetFieldBinding> m_binding;
    bool m_laedt = false;
};

} // namespace orvik
