#pragma once

#include "data/dmkursplanerlink.h"
#include "platform/util/fehlersammler.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace orvik {

class TKWSettings;
class TKWKurs;
class TKWKursWahl;
class TKWLehrer;
class TKWLehrerSperre;
class TKWLeiste;
class TKWSchueler;

// The progress of a load: one group per table with its row count.
class TKWLadeFortschritt {
public:
    virtual ~TKWLadeFortschritt() = default;
    virtual void Zeigen(const QString& /*titel*/) {}
    virtual void NeueGruppe(const QString& /*titel*/, int /*anzahl*/) {}
    virtual void NextStep() {}
    virtual void Schliessen() {}
};

// The course planner of the open year group behind the year-group data
// module: loads it from the datasets (repairing stored values that break the
// planner's rules, in one unit of work), tests and mirrors stored rows, and
// writes the planner's results back through the update datasets.
class TKWLink : public TDMKursplanerLink {
public:
    static const char* const LadeTitel;

    explicit TKWLink(TKWSettings* settings = nullptr) : m_settings(settings) {}

    // Where a load and the exam-subject copy list their problems (null: an own list).
    void setFehlerBericht(TFehlerSammler* b) { m_bericht = b; }
    TFehlerSammler& FehlerBericht() { return m_bericht ? *m_bericht : m_eigenerBericht; }
    void setFortschritt(TKWLadeFortschritt* f) { m_fortschritt = f; }

    TKW* Laden(TDM& dm) override;
    void Freigeben(TKW* kw) override;
    void SperreNehmen(TDM& dm) override;
    void SperreFreigeben(TDM& dm) override;

    void VorPost(TDM& dm, TKW* kw, const QString& tabelle, Dataset& d) override;
    void NachPost(TDM& dm, TKW* kw, const QString& tabelle, Dataset& d) override;
    void VorDelete(TDM& dm, TKW* kw, const QString& tabelle, Dataset& d) override;
    void NachDelete(TDM& dm, TKW* kw, const QString& tabelle) override;
    QStringList KursTeilnehmer(TKW* kw, const QString& kuerzel) override;
    bool KurseAufLeiste(TKW* kw, const QString& leiste) override;

    void SetSLDKurs(TDM& dm, TKW* kw, bool nurOpt) override;
    void UpdateAnfKurse(TDM& dm, TKW* kw) override;
    void SetKursArretiert(TDM& dm, TKW* kw) override;
    void SetKursLeisten(TDM& dm, TKW* kw, bool nurOpt) override;
    void UpdateAnfLeisten(TDM& dm, TKW* kw) override;
    void CopyPKs(TDM& dm, TKW* kw) override;

    // Statements the last write-back posted (for measurements).
    int geschriebeneZeilen = 0;

private:
    void ladeKurse(TDM& dm, TKW& kw);
    void ladeWahlen(TDM& dm, TKW& kw);
    void ladeSport(TDM& dm, TKW& kw);
    void kategorienLesen(TDM& dm);
    void kursVorPost(TDM& dm, TKW& kw, Dataset& d);
    void wahlVorPost(TKW& kw, Dataset& d);
    void kursNachPost(TDM& dm, TKW& kw, Dataset& d);
    void wahlNachPost(TKW& kw, Dataset& d);

    TKWSettings* m_settings;
    TFehlerSammler* m_bericht = nullptr;
    TFehlerSammler m_eigenerBericht;
    TKWLadeFortschritt* m_fortschritt = nullptr;
    TKWLadeFortschritt m_ohneFortschritt;
    QHash<QString, int> m_kategorien;
    bool m_sperre = false;

    // The planner objects of the row being stored or deleted.
    TKWKurs* lastkurs = nullptr;
    TKWSchueler* lastschueler = nullptr;
    TKWLeiste* lastleiste = nullptr;
    TKWLehrer* lastlehrer = nullptr;
    TKWLehrerSperre* lastlsperre = nullptr;
    TKWKursWahl* FLastWahl = nullptr;
};

} // namespace orvik
