#pragma once

#include <QCheckBox>
#include "platform/ui/datasetfieldbinding.h"

#include <QPointer>

namespace orvik {

class Dataset;


// A check box on one boolean field: a click puts the row into editing and
// writes the new state at once.
class TKarteiCheckBox : public QCheckBox {
    Q_OBJECT
public:
    TKarteiCheckBox(const QString& text, Dataset* dataset, const QString& field, QWidget* parent = nullptr);
    DatasetFieldBinding* binding() const { return m_binding; }

protected:
    void nextCheckState() override;

private:
    void anzeigen();
    QPointer<DatasetFieldBinding> m_binding;
};

} // namespace orvik
