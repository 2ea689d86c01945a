#pragma once

#include <QPlainTextEdit>
#include "platform/ui/datasetfieldbinding.h"

#include <QPointer>

namespace orvik {

class Dataset;


// A multi-line text on one field, written back when the dataset posts or
// the memo loses the focus.
class TKarteiMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    TKarteiMemo(Dataset* dataset, const QString& field, QWidget* parent = nullptr);
    DatasetFieldBinding* binding() const { return m_binding; }
    void schreiben();

protected:
    void focusOutEvent(QFocusEvent* e) override;

private:
    void anzeigen();
    QPointer<DatasetFieldBinding> m_binding;
    bool m_geaendert = false;
    bool m_laedt = false;
};

} // namespace orvik
