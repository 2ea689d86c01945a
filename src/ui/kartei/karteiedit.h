#pragma once

#include <QLineEdit>
#include "platform/ui/datasetfieldbinding.h"

#include <QPointer>

namespace orvik {

class Dataset;


// A line edit on one field of a dataset: shows the field's text, puts the
// row into editing on the first key and writes the text back when the edit
// is left or the dataset posts. Dates are typed as "dd.MM.yyyy".
class TKarteiEdit : public QLineEdit {
    Q_OBJECT
public:
    TKarteiEdit(Dataset* dataset, const QString& field, QWidget* parent = nullptr);

    DatasetFieldBinding* binding() const { return m_binding; }
    enum Teil { Ganz, NurDatum, NurZeit };
    // Of a date-time field only the date ("dd.MM.yyyy") or the time ("hh:mm").
    void setTeil(Teil t);
    // Letters typed become capitals (Geschlecht).
    void setGrossbuchstaben(bool on) { m_gross = on; }
    // Writes a pending text into the field (no-op when unchanged).
    void schreiben();

private:
    void anzeigen();

    QPointer<DatasetFieldBinding> m_binding;
    bool m_geaendert = false;
    bool m_gross = false;
    bool m_schreibt = false;
    Teil m_teil = Ganz;
};

} // namespace orvik
