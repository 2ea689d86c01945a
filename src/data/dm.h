#pragma once

#include "data/dmcontext.h"
#include "data/generaldm.h"
#include "platform/util/fehlersammler.h"

#include <QDate>
#include <QHash>
#include <QVariant>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace orvik {

class Dataset;
class Field;
class MemoryTable;
class TFehlerSammler;
class TFortschritt;
class SqlDataset;
class Transaction;
class TKW;
class TDMKursplanerLink;

// What is being dragged between the planner windows.
enum TDragModus { dmKurs, dmWahl, dmLeiste, dmSonst };

// The year-group data module: every table of the open year group as a
// dataset with its lookups, calculated columns, order, master/detail links
// and record rules, the in-memory type lists, navigation and the pupil
// filter. Works on the year-group connection its context hands it.
class TDM : public TGeneralDM {
    Q_OBJECT
public:
    explicit TDM(TDMContext& context, NotificationComponent* owner = nullptr, QObject* parent = nullptr);
    ~TDM() override;

    TDMContext& context() const { return FContext; }

    // Opens (closes) every dataset on the context's year-group connection.
    void OpenTables();
    void CloseTables();
    bool isOpen() const { return FOpen; }

    // Datasets by their names ("SchuelerTable", "KursTypenTable", ...).
    Dataset* dataset(const QString& name) const;
    SqlDataset* table(const QString& name) const;
    QStringList datasetNames() const { return FOrder; }

    SqlDataset* SchuelerTable() const { return table(QStringLiteral("SchuelerTable")); }
    SqlDataset* PKurseTable() const { return table(QStringLiteral("PKurseTable")); }
    SqlDataset* SLDTable() const { return table(QStringLiteral("SLDTable")); }
    SqlDataset* WahlInfoTable() const { return table(QStringLiteral("WahlInfoTable")); }
    SqlDataset* KurseTable() const { return table(QStringLiteral("KurseTable")); }
    SqlDataset* FaecherTable() const { return table(QStringLiteral("FaecherTable")); }
    SqlDataset* LehrerTable() const { return table(QStringLiteral("LehrerTable")); }

    // ---- properties
    bool AutomaticInsert() const { return FAutomaticInsert; }
    void setAutomaticInsert(bool v) { FAutomaticInsert = v; }
    bool AutomaticDelete() const { return FAutomaticDelete; }
    void setAutomaticDelete(bool v) { FAutomaticDelete = v; }
    bool AllowDirectCheck() const { return FAllowDirectCheck; }
    void setAllowDirectCheck(bool v) { FAllowDirectCheck = v; }
    bool DirekteUeberp() { return FContext.DirekteUeberp(); }
    int BestPunkteEingebracht() { return GetBestPunkteEingebracht(); }
    int GetBestPunkteEingebracht();
    bool UeberPruefEmpf = false;
    // Set while the module reads for itself: windows ignore its row changes.
    bool DisableEvents() const { return FDisableEvents; }
    void setDisableEvents(bool on) { FDisableEvents = on; }

    // ---- navigation
    bool GotoSchueler(const QString& schuelerNr);
    bool GotoKurs(const QString& kuerzel);
    bool KursTableGotoAltKurs(int jahrgang, const QString& kuerzel);
    void GotoKurswahl(const QString& schuelerNr, int id);
    bool GotoPK(int kennung);
    bool GotoLeiste(const QString& kuerzel);
    void SchuelerGleicherKlasseDanach();
    void SchuelerGleicherKlasseDavor();
    bool AutoSldPos = false;

    // ---- filter
    bool IsSchuelerFilterActive();
    void DeactivateSchuelerFilter();
    void ReactivateSchuelerFilter();
    bool SchuelerFilterActivatable() const { return FFilterActivatable; }

    // ---- other operations
    void RefreshAllTables();
    int GetStundenFromLeisten(const QString& kuerzel);
    int getAktTypFilter(int) const { return 0; }
    // Deletes the exam-subject and choice-info rows of the current pupil and
    // makes them again.
    void RebuildSchuelerPKsAndInfo();
    // Deletes the current pupil with the rules of a delete, in one unit of work.
    void SchuelerLoeschen();
    // Check-status reset of the current pupil at threshold t.
    void ResetUeberprueft(int t);
    // The same for another pupil through SchuelerUpdateTable.
    void ResetUeberprueftByNr(const QString& schuelerNr);

    // The next pupil number, taken atomically on the server.
    QString NextSchuelerNr();
    // Next course ID and number of a subject; read under the course lock.
    int NextKursID();
    int NextKursNummer(const QString& fach);

    // ---- exam groups, tutors and bulk operations (dmbulk.cpp)
    void PGRZusammenstellung(bool loeschenVorher, TFortschritt* fortschritt = nullptr);
    void AlleSchuelerPGRSetzen(TFortschritt* fortschritt = nullptr);
    void AktSchuelerPGRSetzen();
    void AlleSchuelerTutorSetzen(int lkKennung, TFortschritt* fortschritt = nullptr);
    void AktSchuelerTutorSetzen(int lkKennung);
    void KurswahlenAusFachvorgabenErzeugen(int schwerpunkt);
    QString KursKopieren(int neueNummer);
    int FindNummerForAltKurs(bool ePhase, const QString& fach, bool lk);
    void UebertrErwerb(const QString& schule);
    void UebertrEintritt(const QString& schule, const QDate& datum);
    void UebertrHerkunft(const QVariant& herkunft);
    void ReplaceThema(const QString& thema, const QString& text);
    // Valences whose course is gone: their number, and their removal (dmvalenzen.cpp).
    int AlteValenzenAnzahl();
    void AlteValenzenBereinigen();
    void ShowSchueler(const QString& schuelerNr);
    void ShowKurswahl(const QString& schuelerNr, int id);
    void ShowKurs(const QString& kuerzel);
    void ShowLeiste(const QString& kuerzel);
    void ShowWahlUebers(const QString& schuelerNr, int id);
    // Where bulk operations list their problems (null: nowhere).
    void setFehlerBericht(TFehlerSammler* bericht) { FFehlerBericht = bericht; }
    TFehlerSammler* FehlerBericht() const { return FFehlerBericht; }
    // Set while a course copy cancels its insert: the cancel is not turned
    // into a post.
    bool KurseImmediateCancel = false;

    // ---- course-planner link (dmkw.cpp)
    // Switches the planner on: the exclusive lock, the planner's own lock,
    // the load with the datasets' controls off, then 2054. A failure leaves
    // it off with both locks released and raises.
    void AktiviereKW();
    // Switches it off: 2055 (a refusal keeps it on), 2056, free, 2054.
    void DeaktiviereKW();
    // Reloads when active.
    void RefreshKW();
    bool KWAktiv() const { return aktkw != nullptr; }
    void SetSLDKurs(bool nurOpt);
    void UpdateAnfKurse();
    void SetKursArretiert();
    void SetKursLeisten(bool nurOpt);
    void UpdateAnfLeisten();
    void CopyPKs();
    // Broadcasts 2064 when KWUpdateSenden is set.
    void UpdateKW();
    TKW* aktkw = nullptr;
    bool memupdate = false;
    bool KWUpdateSenden = false;
    // The drag between planner windows: its kind and the planner objects
    // dragged (courses, choices or bars, as the kind says).
    TDragModus dragModus = dmSonst;
    std::vector<void*> dragObj;

    // ---- sessions heartbeat and KolViS reconciliation (dmsessions.cpp)
    // Writes this instance's row into `sessions` (nothing without a year group).
    void WriteSessionEntry();
    // Whether another user or computer wrote its row in the last minute.
    bool IsSessionActive(bool flag = true);
    // Read-only difference queries (null or closed without KolViS).
    SqlDataset* DiffDataSevranoQuery() const { return FDiffSevrano; }
    SqlDataset* DiffDataKolvisQuery() const { return FDiffKolvis; }
    // Pupils joined to their KolViS persons; never opened.
    SqlDataset* DiffDataMainQuery() const { return FDiffMain; }

    // Hooks of the year-group notifications. Opening opens every table,
    // copies the leaving dates from KolViS, opens the difference queries,
    // writes the heartbeat and re-reads the tables; a failure closes the
    // tables again and reaches the caller.
    void OpenJahrgang() override;
    // Closes the tables, switches the planner off, clears the login.
    void CloseJahrgang() override;
    // After open or close: starts the planner with "AutomatischKWAktivieren".
    void JahrgangChanged() override;
    // After a check or another change of pupil data elsewhere: re-reads the
    // pupil tables (a table being edited keeps its edit) and puts the
    // points table on the current pupil's counted result.
    void SchuelerDataChanged() override;
    // The exam-plan editor wrote its plan: every table is read again.
    void PPEditorClosed() override { RefreshAllTables(); }

private:
    // Planner part of the record rules (no-ops while the planner is off).
    bool kwAktiv() { return aktkw != nullptr || FContext.KursplanerAktiv(); }
    QStringList kwTeilnehmer(const QString& kurs);
    void kwVorPost(const QString& tabelle, Dataset& d);
    void kwNachPost(const QString& tabelle, Dataset& d);
    void kwVorDelete(const QString& tabelle, Dataset& d);
    void kwNachDelete(const QString& tabelle);
    void createKWRules();
    TDMKursplanerLink* kwLink();
    void createDatasets();
    void createDiffQueries();
    void KolvisSynchronisation();
    TFehlerSammler& bericht() { return FFehlerBericht ? *FFehlerBericht : FOhneBericht; }
    void pgrSetzen(const QString& eingrenzungNr, TFortschritt* fortschritt);
    void pgrEintraegeLoeschen(TFortschritt& fs, TFehlerSammler& fb);
    void pgrDemKursGeben(Dataset& pgr, const QString& pgrKuerzel, const QString& kursKuerzel);
    void tutorSetzen(int lkKennung, const QString& eingrenzungNr, TFortschritt* fortschritt);
    void uebertragen(const QStringList& felder, const QVariantList& werte);
    void createLookups();
    void createCalcFields();
    void createMemoryLists();
    void createRecordRules();
    void createSchuelerRules();
    void createSchuelerNeuRules(SqlDataset* s);
    void createSchuelerEditRules(SqlDataset* s);
    void createSchuelerFeldRules(SqlDataset* s);
    void schuelerBeforeDelete(Dataset& d);
    void schuelerAusMFPEntfernen(const QString& nr);
    void createPKurseRules();
    void createSLDRules();
    void createOtherRules();
    void createFaecherRules();
    void createLehrerRules();
    void createPlanungsRules();
    void createSchuelerZeilenRules();
    void createMFPRules();
    void createKatalogRules();
    void setzeKurzSortKey(Field& f);
    void createKursRules();
    void createKurseDatensatzRules(SqlDataset* k);
    void createKurseFeldRules(SqlDataset* k);
    void createValenzenRules();
    void createMarkRules();
    void schuelerBracket();
    void createPKsAndInfo(const QString& nr);
    bool disabled() const { return FDisableEvents; }
    void resetOn(Dataset* ds, const QStringList& fields, int t);
    QVariant fachValue(const QString& fach, const QString& column);
    int schuelerVOGO();
    void kursKuerzelUndSortKey(bool sortKey);
    void kursStunden();
    void valenzAnpassen(bool mitVerwendung);
    SqlDataset* addTable(const QString& name, const QString& table, const QString& order,
                         const QString& keyFields = {});
    void link(const QString& detail, const QString& master, const QString& masterFields,
              const QString& detailFields);

    TDMContext& FContext;
    TFehlerSammler* FFehlerBericht = nullptr;
    TFehlerSammler FOhneBericht;
    SqlDataset* FDiffSevrano = nullptr;
    SqlDataset* FDiffKolvis = nullptr;
    SqlDataset* FDiffMain = nullptr;
    QHash<QString, Dataset*> FDatasets;
    QStringList FOrder;
    bool FOpen = false;

    bool FAutomaticInsert = false;
    bool FAutomaticDelete = false;
    bool FAllowDirectCheck = true;
    bool FDisableEvents = false;
    bool FFilterActivatable = true;
    bool oldueberprueft = false;
    bool MerkUeberprueftIsNull = false;
    bool MerkUeberprueft = false;
    bool FInCancel = false;
    bool FDeletingSchueler = false;
    int FBestPunkteEingebracht = -1;
    bool IsKursInsert = false;
    bool KurseImmediatePost = false;
    QString KurseLastFach;
    QString KurseMerkLetztesFachFuerNeuenDatensatz;
    std::unique_ptr<Transaction> FDeleteTx;
};

// The module of the program (null before the main window makes it).
TDM* DM();
void SetDM(TDM* dm);

} // namespace orvik
