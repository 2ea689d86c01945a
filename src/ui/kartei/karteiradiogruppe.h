#pragma once

#include <QGroupBox>
#include "platform/ui/datasetfieldbinding.h"

#include <QPointer>
#include <QVariantList>

class QButtonGroup;

namespace orvik {

class Dataset;


// A group of radio buttons on one field: each button stands for a value.
class TKarteiRadioGruppe : public QGroupBox {
    Q_OBJECT
public:
    TKarteiRadioGruppe(const QString& titel, const QStringList& texte, const QVariantList& werte, Dataset* dataset,
                       const QString& field, QWidget* parent = nullptr);
    DatasetFieldBinding* binding() const { return m_binding; }
    // Index of the checked button (-1: none).
    int itemIndex() const;
    QButtonGroup* gruppe() const { return m_gruppe; }

private:
    void anzeigen();
    QPointer<DatasetFieldBinding> m_binding;
    QButtonGroup* m_gruppe = nullptr;
    QVariantList m_werte;
};

} // namespace orvik
