#pragma once

#include "reports/abifrxhelper.h"

#include <QSet>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

namespace orvik {

class TfrxUserDataSet;
class TKW;
class TKWLeiste;
class TKWSchueler;

// The occupancy matrix of one half-year from the course planner in memory:
// one record per pupil ("Schueler"), one per chosen bar and, in the
// qualification phase, six for the exam subjects ("Leisten").
class TKWBelegMatrixReport : public TAbiFrxHelper {
    Q_OBJECT
public:
    struct Auswahl {
        int semIndex = 2;                       // 0..5: "EPh.1" .. "Semester 4"
        std::vector<const TKWLeiste*> leisten;  // the bars printed
        bool pfachInfo = true;                  // the six exam-subject columns
        QSet<int> ka, wf;                       // kinds and functions shown
        bool grpKlassen = false;                // sorted and grouped by class
        std::function<bool(const QString&)> inFilter; // null: every pupil
    };

    explicit TKWBelegMatrixReport(QObject* owner = nullptr);
    ~TKWBelegMatrixReport() override;

    // Half-year number within its phase and the grids' slot of an item.
    static int AktSem(int semIndex) { return semIndex < 2 ? semIndex + 1 : semIndex - 1; }
    static int Slot(int semIndex) { return semIndex - 1; }

    void Vorbereiten(const TKW& kw, Auswahl auswahl);
    void DruckeListe(const TKW& kw, Auswahl auswahl);

    int SchuelerAnzahl() const { return int(m_schueler.size()); }
    int LeistenAnzahl() const;
    // The value of a field for pupil record s and bar record l; false for a
    // name it does not know. An error while computing gives an empty value.
    bool Wert(const QString& name, int s, int l, QVariant& value) const;

private:
    QVariant wertIntern(const QString& name, int s, int l, bool& bekannt) const;
    QString zelle(const TKWSchueler& s, int l) const;

    Auswahl m_auswahl;
    std::vector<const TKWSchueler*> m_schueler;
    TfrxUserDataSet* m_schuelerDs = nullptr;
    TfrxUserDataSet* m_leistenDs = nullptr;
};

} // namespace orvik
