#pragma once

#include "platform/dataset/dataset.h"
#include "platform/ui/abidbgrid.h"

#include <QPointer>
#include <QWidget>

#include <map>

class QLabel;

namespace orvik {

class DatasetFieldBinding;

// A record panel: one label and one edit per field of the current record;
// fields that do not apply to the record (OnIsFieldHidden) are hidden with
// their labels, and the focus moves on sensibly.
class TAbiRecordViewPanel : public QWidget {
    Q_OBJECT
public:
    explicit TAbiRecordViewPanel(QWidget* parent = nullptr);

    // Creates the label and edit of each field (all visible fields, or the named ones).
    void setDataset(Dataset* dataset, const QStringList& fields = {});
    Dataset* dataset() const { return m_ds; }
    void setOnIsFieldHidden(TOnIsFieldHiddenEvent e) { FOnIsFieldHidden = std::move(e); }
    void setObservedFields(const QString& fields) { FObservedFields = fields; }

    // Shows and hides the controls; fieldChange: a field of the record
    // changed (the focus may move to a revealed field).
    void AdjustVisibles(bool fieldChange);

    QWidget* Control(const QString& field) const;
    QLabel* Label(const QString& field) const;

private:
    bool isObserved(const QString& field) const;
    bool isHidden(const QString& field);

    QPointer<Dataset> m_ds;
    QList<QWidget*> m_controls; // in tab order
    std::map<QString, QLabel*> LabelList;
    std::map<QWidget*, QString> m_fieldOf;
    TOnIsFieldHiddenEvent FOnIsFieldHidden;
    QString FObservedFields;
};

} // namespace orvik
