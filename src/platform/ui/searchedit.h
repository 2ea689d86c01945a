#pragma once

#include "platform/ui/locatetarget.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace orvik {

// An edit that searches a dataset while the user types: WaitTime ms after
// the last change it locates the first row whose DataFields begin with the
// text, or calls OnTimer instead when that is set.
class TSearchEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TSearchEdit(QWidget* parent = nullptr);

    LocateTarget* DataSet() const { return m_dataSet; }
    // cleared again when the dataset is destroyed
    void setDataSet(LocateTarget* dataSet) { m_dataSet = dataSet; }
    QString DataFields() const { return m_dataFields; }
    void setDataFields(const QString& fields) { m_dataFields = fields; }
    bool CaseSensitive() const { return m_caseSensitive; }
    void setCaseSensitive(bool caseSensitive) { m_caseSensitive = caseSensitive; }
    int WaitTime() const { return m_timer.interval(); }
    void setWaitTime(int ms) { m_timer.setInterval(ms); }
    bool isTimerActive() const { return m_timer.isActive(); }

    // replaces the built-in search
    std::function<void(TSearchEdit* sender)> OnTimer;

signals:
    // the search ran (or OnTimer was called)
    void searched();

private:
    void Change();
    void Timer();

    QPointer<LocateTarget> m_dataSet;
    QString m_dataFields;
    bool m_caseSensitive = false;
    QTimer m_timer;
};

} // namespace orvik
