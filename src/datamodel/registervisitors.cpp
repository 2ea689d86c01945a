/*
 * Fills the process-wide persistence manager with the visitor classes of the model, task by task:
 * reading, saving, the two special reads, designation, finder, ident number and user tasks. Each
 * helper receives the same manager and registers its visitors there under a task name. A list or
 * object later starts a task by name, so RegisterVisitors has to run before the first task. The
 * order of the calls sets the order of the visitors within a task, so a new helper must be placed
 * where its step belongs and not just appended.
 */
#include "datamodel/registervisitors.h"

#include "datamodel/visregistrierung.h"

namespace orvik {

void RegisterVisitors()
{
    TPersistenceManager& m = TPersistenceManager::Instance();
    // "StandardTask_Read", in the task's order
    RegisterVisSchulformVorgabenRead(m);
    RegisterVisStandortRead(m);
    RegisterVisAttributTypRead(m);
    RegisterVisFachRead(m);
    RegisterVisSchulformRead(m);
    RegisterVisHerkunftRead(m);
    RegisterVisOrtRead(m);
    RegisterVisSchuelerJahrgangsdatenListeRead(m);
    RegisterVisSchuljahrRead(m);
    RegisterVisKursRead(m);
    RegisterVisGruppeRead(m);
    RegisterVisElternschaftRead(m);
    RegisterVisJahrgangsdatenRead(m);
    RegisterVisKonferenzteilnahmeRead(m);
    RegisterVisLehrerListeRead(m);
    RegisterVisSchuelerListeRead(m);
    RegisterVisVerantwortlicherFindenRead(m);
    RegisterVisPersonRead(m);
    RegisterVisSchuelerVerantwortlicherRead(m);
    RegisterVisLehrerRead(m);
    RegisterVisVerantwortlicheRead(m);
    RegisterVisPersonVerantwortlicherRead(m);
    RegisterVisVerantwortlicherRead(m);
    RegisterVisPersonKonferenzRefsRead(m);
    RegisterVisVerantwortlicherRefsRead(m);
    // Stands apart from the first reader of these references because the guardian references are
    // read in between; moving it up would change the sequence.
    RegisterVisPersonKonferenzRefsRead2(m);
    RegisterVisVerantwortlicherSchuelerRefsRead(m);
    RegisterVisVorhandenenVerantwortlichenFindenRead(m);
    RegisterVisAdresseRead(m);
    RegisterVisBelegungRead(m);
    RegisterVisAttributWertRead(m);
    RegisterVisBefristeterVorgangRead(m);
    RegisterVisFachZuordnungRead(m);
    RegisterVisLandIsoRead(m);
    RegisterVisLehrmittelausleiheRead(m);
    RegisterVisEinsatzInRead(m);
    RegisterVisJGDSonderpaedRead(m);
    RegisterVisGruppeAuswahlRead(m);
    RegisterVisNachbarschuleRead(m);
    RegisterVisJGDListenRead(m);
    // "StandardTask_Save": inserters and updaters, then deleters
    RegisterVisSchulformVorgabenSave(m);
    RegisterVisStandortSave(m);
    RegisterVisAttributTypSave(m);
    RegisterVisFachSave(m);
    RegisterVisSchulformSave(m);
    RegisterVisHerkunftSave(m);
    RegisterVisOrtSave(m);
    RegisterVisSchuljahrSave(m);
    RegisterVisKursSave(m);
    RegisterVisGruppeSave(m);
    RegisterVisElternschaftSave(m);
    // Comes before the pupil, teacher and guardian creators, which add their own row to the person
    // created here.
    RegisterVisPersonCreate(m);
    RegisterVisKonferenzteilnahmeSave(m);
    RegisterVisSchuelerCreate(m);
    RegisterVisLehrerCreate(m);
    RegisterVisVerantwortlicherCreate(m);
    RegisterVisJahrgangsdatenSave(m);
    // The updaters follow the creators in the same task, with the person first again.
    RegisterVisPersonUpdate(m);
    RegisterVisLehrerUpdate(m);
    RegisterVisVerantwortlicherUpdate(m);
    RegisterVisAdresseSave(m);
    RegisterVisBelegungSave(m);
    RegisterVisAttributWertSave(m);
    RegisterVisBefristeterVorgangSave(m);
    RegisterVisFachZuordnungSave(m);
    RegisterVisLandIsoSave(m);
    RegisterVisLehrmittelausleiheSave(m);
    RegisterVisEinsatzInCreate(m);
    RegisterVisJGDSonderpaedCreate(m);
    // From here to RegisterVisPersonDelete rows are removed, after the creators and updaters above
    // have written, so a reference can be moved away from a row before that row is deleted.
    RegisterVisLandIsoDelete(m);
    RegisterVisJGDSonderpaedDelete(m);
    RegisterVisEinsatzInDelete(m);
    RegisterVisSchulformVorgabenDelete(m);
    RegisterVisSchuleDelete(m);
    RegisterVisAttributTypDelete(m);
    RegisterVisFachDelete(m);
    RegisterVisSchulformDelete(m);
    RegisterVisOrtDelete(m);
    RegisterVisKonferenzteilnahmeDelete(m);
    RegisterVisAdresseDelete(m);
    RegisterVisBelegungDelete(m);
    RegisterVisKursDelete(m);
    RegisterVisBefristeterVorgangDelete(m);
    RegisterVisFachStundenDelete(m);
    RegisterVisBezeichnungDelete(m);
    RegisterVisLehrmittelausleiheDelete(m);
    RegisterVisJahrgangsdatenDelete(m);
    RegisterVisFachvorgabeDelete(m);
    RegisterVisElternschaftDelete(m);
    RegisterVisGruppeDelete(m);
    RegisterVisSchuljahrDelete(m);
    RegisterVisAttributWertDelete(m);
    // Guardian rows go before person rows, the reverse of their creation.
    RegisterVisVerantwortlicherDelete(m);
    RegisterVisPersonDelete(m);
    // Registered after the deleters, so within the save task it runs last.
    RegisterVisNachbarschuleWrite(m);
    // "StandardTask_ReadPK"
    RegisterVisPersonReadPK(m);
    RegisterVisLehrerReadPK(m);
    RegisterVisJahrgangsdatenReadPK(m);
    RegisterVisExportListenReadPK(m);
    // "StandardTask_ReadThis"
    RegisterVisJahrgangsdatenReadThis(m);
    // "BezeichnungTask_Read", "BezeichnungTask_Save"
    RegisterVisBezeichnungTasks(m);
    // "SelectTask_ReadPK" and the three finder tasks
    RegisterVisPersonAussuchen(m);
    // "IdentTask_ReadNext", "IdentTask_Read", "IdentTask_Write"
    RegisterVisIdent(m);
    // "BenutzerTask_Read"
    RegisterVisBenutzerRead(m);
    RegisterVisRechtRead(m);
    RegisterVisRolleRead(m);
    // "BenutzerTask_Write"
    RegisterVisBenutzerWrite(m);
    RegisterVisRechtWrite(m);
    RegisterVisRolleWrite(m);
}

} // namespace orvik
