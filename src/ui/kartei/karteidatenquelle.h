#pragma once

#include <QObject>
#include <QPointer>

namespace orvik {

class Dataset;
class Field;

// A watching data source of the card: passes on the changes of one
// dataset while it is enabled. Enabling it on an open dataset reports a
// data change without a field at once.
class TKarteiDatenquelle : public QObject {
    Q_OBJECT
public:
    enum Ereignis { Daten = 1, Zustand = 2 };
    TKarteiDatenquelle(Dataset* dataset, int ereignisse, QObject* parent = nullptr);

    Dataset* dataset() const { return m_ds; }
    bool isEnabled() const { return m_an; }
    void setEnabled(bool an);

signals:
    void datenGeaendert(orvik::Field* field);
    void zustandGeaendert();

private:
    QPointer<Dataset> m_ds;
    int m_ereignisse;
    bool m_an = false;
};

} // namespace orvik
