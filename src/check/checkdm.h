#pragma once

#include "check/checkdaten.h"
#include "check/datacomposervorlage.h"
#include "data/generaldm.h"
#include "domain/abitypes.h"
#include "platform/log/logger.h"
#include "platform/util/exception.h"
#include "platform/util/fehlersammler.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>

namespace orvik {

class TCheckDMContext;
class TCheckSchueler;
class TFieldSource;

// The user declined to go on; the application's handler shows nothing.
class ESilentAbort : public Exception {
public:
    ESilentAbort() : Exception(QString()) {}
};

// The check data module: checks the pupils of the open year group against
// their regulation at the current time point and stores the results.
class TCheckDM : public TGeneralDM {
    Q_OBJECT
public:
    // What the module asks of the window layer; without a hook nothing is
    // shown and questions are answered with No.
    struct Hooks {
        // the check overview window
        std::function<void()> showCheckUebers;
        // a top-most box with the warning icon and an empty caption
        std::function<void(const QString&)> warnung;
        // a top-most box with the information icon and an empty caption
        std::function<void(const QString&)> information;
        // a Yes/No confirmation; true for Yes
        std::function<bool(const QString&)> frage;
        // TApplication.NormalizeAllTopMosts / RestoreTopMosts
        std::function<void()> normalizeTopMosts;
        std::function<void()> restoreTopMosts;
        // the progress window "Bitte warten..." of the check of all pupils;
        // returns the sink the check steps, or null for none
        std::function<TFortschritt*(const QString&)> progressOeffnen;
        std::function<void()> progressSchliessen;
    };

    explicit TCheckDM(TCheckDMContext& context, Hooks hooks = {}, NotificationComponent* owner = nullptr,
                      QObject* parent = nullptr);
    ~TCheckDM() override;

    // ---- the services
    void ChangeAktZP(ZeitPunkte nzp, bool SchuelerUeberpruefen, TFortschritt* pb = nullptr);
    void EinSchuelerCheck(const QString& schuelerNr, bool ValenzOptimierung, int cKurseEinzubringen);
    void SammelSchuelerCheck(CheckStaendeSet css, bool ValenzOptimierung, TFortschritt* pb = nullptr);
    void AssertUeberprueft(FehlerCodesSet validFehlerCodes);
    void ShowCheckUebers();
    void RefreshAllTables();
    // reloads one table by name (the year-group data module after a change)
    void RefreshTable(const QString& table);

    ZeitPunkte AktZP() const { return FAktZP; }
    AktSemester AktSem() const { return GetAktSem(); }
    AktSemester GetAktSem() const;
    bool PlanungFuerVS() const;
    static AktSemester SemesterVon(ZeitPunkte zp);

    // ---- the overview views (in the active pupil filter, by surname)
    QList<int> NegSchueler();
    QList<int> NichtSchueler();

    // ---- writers of the check steps, on `aktschueler`
    void PunkteErgebnisseSchreiben();
    void VorAbiErgebnisseSchreiben();
    void AbiErgebnSchreiben();
    void BlockVerteilungUndValenzenSchreiben(bool ValenzenSchreiben);
    void KorrigiereFremdsprachenTable();
    void SprachenIn112AufWert(int AValue);

    // ---- hooks of the notifications
    void OpenJahrgang() override;
    void CloseJahrgang() override;
    void CheckAlleSchueler() override;
    void PPEditorClosed() override;

    // ---- what the composers use
    TCheckDaten& Daten() { return m_daten; }
    TCheckDMContext& Context() { return m_ctx; }
    // what the runs of the pupil being checked share (empty between pupils)
    TDataComposerVorlage& Vorlage() { return m_vorlage; }
    // Off: every run of a pupil composes it afresh from the tables (the
    // tests compare both).
    void setzeVorlageNutzen(bool ja) { m_vorlageNutzen = ja; }
    // the regulation of the pupil row being checked; raises as
    // GeltendeVOGOVonSchueler does
    GeltendeVOGO SchuelerVOGO();
    // row of `schueler` being checked
    int SchuelerZeile() const { return m_schuelerZeile; }
    SchulArten Schulart() const { return m_schulart; }
    TCheckSchueler* aktschueler = nullptr;

    // ---- counters of the last checks (benchmark)
    long long AnzahlStatements() const { return m_daten.anzahlStatements; }
    long long AnzahlVorbereitungen() const { return m_daten.anzahlVorbereitungen; }
    long long RegelNanosekunden() const { return m_regelNs; }
    long long SqlNanosekunden() const { return m_daten.sqlNanosekunden; }
    void ZaehlerZuruecksetzen();
    // runs a call of the rule engine and adds its time
    void Regel(const std::function<void()>& f);

    // One stored result of a number of counted courses.
    struct TPunkteVersuch {
        int KurseEingebracht;
        int Block1;
        int Fehlercode;
    };
    // The number the automatic choice keeps: the one that raised the best
    // Block I last; a number that failed for another reason than missing
    // admission only while none has passed. `bisher` when none qualifies.
    static int WaehleKurseEingebracht(QList<TPunkteVersuch> versuche, int bisher);

    int MinKurse() const;
    int MaxKurse() const;
    // weekly hours of a course from its first bar; -1 when unknown
    int StundenAusLeisten(const QString& kurs);

private:
    bool KurseEingebrachtBestimmen(int a, bool ValenzOptimierung);
    bool AktSchuelerCheck(bool ValenzOptimierung, int k);
    void AktSchuelerErzeugen(int k);
    void AktSchuelerFreigeben();
    void SchreibeLogZeile(const QString& fehler);
    int PunkteZeile(int kurseEingebracht, bool anlegen);
    void LoescheBereichAusserhalb();
    void Schreiben();
    // writes the pupils kept by a collective check; one whose write fails is
    // stored as failed and sets m_vorgemerktNegativ
    void VorgemerkteSchreiben(bool nebenher = false);
    // after a refused write: the pupil's stored rows are reloaded and the
    // pupil is stored as failed with the server's message for the number
    // `ke` of counted courses
    void SchreibfehlerFesthalten(const QString& meldung, int ke);
    bool positioniere(const QString& schuelerNr);

    TCheckDMContext& m_ctx;
    Hooks m_hooks;
    TCheckDaten m_daten;
    ZeitPunkte FAktZP = zpJahrgAng;
    TLogger FLog;
    int m_schuelerZeile = -1;
    SchulArten m_schulart = saGymnasium;
    int m_belBerueck = belAusElf;
    long long m_regelNs = 0;
    bool m_laeuft = false;
    // during a collective check: pupils kept for a write together, with the
    // number of counted courses each was stored with
    bool m_sammeln = false;
    QHash<QString, int> m_vorgemerktKurse;
    bool m_vorgemerktNegativ = false;
    std::unique_ptr<TCheckSchueler> m_pupil;
    TDataComposerVorlage m_vorlage;
    bool m_vorlageNutzen = true;
    QString m_klassenName;
};

// The application's check data module (null before the main window makes it).
TCheckDM* CheckDM();
void SetCheckDM(TCheckDM* dm);

} // namespace orvik
