/*
 * Connects the visitor classes of the data model to the persistence manager. The template turns a
 * class into a factory and hands it to RegisterVisitor under a task name and a class name. The
 * functions below it belong to the visitor units, whose classes can stay in unnamed namespaces
 * because callers need nothing but these declarations. Registering creates no visitor by itself,
 * it passes on how to make one. The sequence of calls, and of registrations inside a function,
 * sets the sequence in which the manager receives the visitors of a task.
 */
#pragma once

#include "datamodel/persistencemanager.h"

namespace orvik {

// Registers visitor class V under the task with its class name.
template <class V>
void RegisterVisitorClass(TPersistenceManager& m, const char* task, const char* className)
{
    // The lambda captures nothing and builds a fresh V on each call, so state kept in one visitor
    // is not carried to the next through this factory. V needs a default constructor and must
    // derive from TtiVisitor, through which the object is owned and later destroyed. The class
    // name is a plain string that the compiler does not compare with V, so a renamed class needs
    // its string changed by hand. Both names are read as Latin-1.
    m.RegisterVisitor(QString::fromLatin1(task), QString::fromLatin1(className),
                      [] { return std::unique_ptr<TtiVisitor>(new V); });
}

// The visitor units, each in its task's order.
void RegisterVisBenutzerRead(TPersistenceManager& m);
void RegisterVisBenutzerWrite(TPersistenceManager& m);
// Enters the read of one right by its Id and the read of a user's rights into BenutzerTask_Read.
void RegisterVisRechtRead(TPersistenceManager& m);
// Enters delete, update and create of a right into BenutzerTask_Write, in that order.
void RegisterVisRechtWrite(TPersistenceManager& m);
// Shares BenutzerTask_Read with the rights, so the call order of the two functions decides which
// visitors are entered first.
void RegisterVisRolleRead(TPersistenceManager& m);
// Shares BenutzerTask_Write with the rights. The delete entered here also removes the role's rows
// in rollerecht.
void RegisterVisRolleWrite(TPersistenceManager& m);
void RegisterVisBezeichnungTasks(TPersistenceManager& m);
void RegisterVisBezeichnungDelete(TPersistenceManager& m);
void RegisterVisGruppeRead(TPersistenceManager& m);
void RegisterVisGruppeSave(TPersistenceManager& m);
void RegisterVisGruppeDelete(TPersistenceManager& m);
void RegisterVisGruppeAuswahlRead(TPersistenceManager& m);
void RegisterVisKursRead(TPersistenceManager& m);
void RegisterVisKursSave(TPersistenceManager& m);
void RegisterVisKursDelete(TPersistenceManager& m);
void RegisterVisBelegungRead(TPersistenceManager& m);
void RegisterVisBelegungSave(TPersistenceManager& m);
void RegisterVisBelegungDelete(TPersistenceManager& m);
void RegisterVisFachRead(TPersistenceManager& m);
void RegisterVisFachSave(TPersistenceManager& m);
void RegisterVisFachDelete(TPersistenceManager& m);
void RegisterVisFachZuordnungRead(TPersistenceManager& m);
void RegisterVisFachZuordnungSave(TPersistenceManager& m);
void RegisterVisFachStundenDelete(TPersistenceManager& m);
void RegisterVisFachvorgabeDelete(TPersistenceManager& m);
void RegisterVisHerkunftRead(TPersistenceManager& m);
void RegisterVisHerkunftSave(TPersistenceManager& m);
void RegisterVisOrtRead(TPersistenceManager& m);
void RegisterVisOrtSave(TPersistenceManager& m);
void RegisterVisOrtDelete(TPersistenceManager& m);
void RegisterVisLandIsoRead(TPersistenceManager& m);
void RegisterVisLandIsoSave(TPersistenceManager& m);
void RegisterVisLandIsoDelete(TPersistenceManager& m);
void RegisterVisAttributTypRead(TPersistenceManager& m);
void RegisterVisAttributTypSave(TPersistenceManager& m);
void RegisterVisAttributTypDelete(TPersistenceManager& m);
void RegisterVisAttributWertRead(TPersistenceManager& m);
void RegisterVisAttributWertSave(TPersistenceManager& m);
void RegisterVisAttributWertDelete(TPersistenceManager& m);
void RegisterVisIdent(TPersistenceManager& m);
void RegisterVisSchulformVorgabenRead(TPersistenceManager& m);
void RegisterVisSchulformVorgabenSave(TPersistenceManager& m);
void RegisterVisSchulformVorgabenDelete(TPersistenceManager& m);
// Covers the school as well as its sites: the site list, one site, then the school, under
// StandardTask_Read.
void RegisterVisStandortRead(TPersistenceManager& m);
// Enters the sites before the school into StandardTask_Save, and for both the create before the
// update.
void RegisterVisStandortSave(TPersistenceManager& m);
// Enters the delete of the school into StandardTask_Save, the task that also creates and updates,
// and not into a task of its own.
void RegisterVisSchuleDelete(TPersistenceManager& m);
void RegisterVisSchulformRead(TPersistenceManager& m);
void RegisterVisSchulformSave(TPersistenceManager& m);
void RegisterVisSchulformDelete(TPersistenceManager& m);
void RegisterVisSchuljahrRead(TPersistenceManager& m);
void RegisterVisSchuljahrSave(TPersistenceManager& m);
void RegisterVisSchuljahrDelete(TPersistenceManager& m);
void RegisterVisNachbarschuleRead(TPersistenceManager& m);
void RegisterVisNachbarschuleWrite(TPersistenceManager& m);
void RegisterVisEinsatzInRead(TPersistenceManager& m);
void RegisterVisEinsatzInCreate(TPersistenceManager& m);
void RegisterVisEinsatzInDelete(TPersistenceManager& m);
void RegisterVisSchuelerListeRead(TPersistenceManager& m);
void RegisterVisPersonAussuchen(TPersistenceManager& m);
void RegisterVisVerantwortlicherFindenRead(TPersistenceManager& m);
void RegisterVisVorhandenenVerantwortlichenFindenRead(TPersistenceManager& m);
void RegisterVisElternschaftRead(TPersistenceManager& m);
void RegisterVisElternschaftSave(TPersistenceManager& m);
void RegisterVisElternschaftDelete(TPersistenceManager& m);
void RegisterVisPersonRead(TPersistenceManager& m);
void RegisterVisExportListenReadPK(TPersistenceManager& m);
void RegisterVisPersonUpdate(TPersistenceManager& m);
void RegisterVisLehrerListeRead(TPersistenceManager& m);
void RegisterVisLehrerRead(TPersistenceManager& m);
void RegisterVisLehrerReadPK(TPersistenceManager& m);
void RegisterVisLehrerCreate(TPersistenceManager& m);
void RegisterVisLehrerUpdate(TPersistenceManager& m);
void RegisterVisPersonReadPK(TPersistenceManager& m);
void RegisterVisPersonCreate(TPersistenceManager& m);
void RegisterVisSchuelerCreate(TPersistenceManager& m);
void RegisterVisPersonDelete(TPersistenceManager& m);
void RegisterVisAdresseRead(TPersistenceManager& m);
void RegisterVisPersonVerantwortlicherRead(TPersistenceManager& m);
void RegisterVisSchuelerVerantwortlicherRead(TPersistenceManager& m);
void RegisterVisVerantwortlicherRead(TPersistenceManager& m);
void RegisterVisVerantwortlicherRefsRead(TPersistenceManager& m);
void RegisterVisVerantwortlicherCreate(TPersistenceManager& m);
void RegisterVisVerantwortlicherUpdate(TPersistenceManager& m);
void RegisterVisVerantwortlicherDelete(TPersistenceManager& m);
void RegisterVisAdresseSave(TPersistenceManager& m);
void RegisterVisAdresseDelete(TPersistenceManager& m);

void RegisterVisSchuelerJahrgangsdatenListeRead(TPersistenceManager& m);
void RegisterVisJahrgangsdatenRead(TPersistenceManager& m);
void RegisterVisJGDListenRead(TPersistenceManager& m);
void RegisterVisJahrgangsdatenReadPK(TPersistenceManager& m);
void RegisterVisJahrgangsdatenReadThis(TPersistenceManager& m);
void RegisterVisJahrgangsdatenSave(TPersistenceManager& m);
void RegisterVisJahrgangsdatenDelete(TPersistenceManager& m);
void RegisterVisBefristeterVorgangRead(TPersistenceManager& m);
void RegisterVisBefristeterVorgangSave(TPersistenceManager& m);
void RegisterVisBefristeterVorgangDelete(TPersistenceManager& m);
void RegisterVisLehrmittelausleiheRead(TPersistenceManager& m);
void RegisterVisLehrmittelausleiheSave(TPersistenceManager& m);
void RegisterVisLehrmittelausleiheDelete(TPersistenceManager& m);
void RegisterVisJGDSonderpaedRead(TPersistenceManager& m);
void RegisterVisJGDSonderpaedCreate(TPersistenceManager& m);
void RegisterVisJGDSonderpaedDelete(TPersistenceManager& m);
void RegisterVisVerantwortlicherSchuelerRefsRead(TPersistenceManager& m);
void RegisterVisKonferenzteilnahmeRead(TPersistenceManager& m);
void RegisterVisPersonKonferenzRefsRead(TPersistenceManager& m);
void RegisterVisPersonKonferenzRefsRead2(TPersistenceManager& m);
void RegisterVisKonferenzteilnahmeSave(TPersistenceManager& m);
void RegisterVisKonferenzteilnahmeDelete(TPersistenceManager& m);
void RegisterVisVerantwortlicheRead(TPersistenceManager& m);
} // namespace orvik
