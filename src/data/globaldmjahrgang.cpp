// The year-group lifecycle of the global data module: open, close, change
// and the two-track conversion of a year group.
#include "data/globaldm.h"
#include "data/infodm.h"
#include "data/jahrgangkonvertierung.h"
#include "data/mysqldbtoolssevrano.h"
#include "data/usermessages.h"
#include "platform/dataset/sqldataset.h"
#include "platform/dataset/sqlscriptrunner.h"
#include "platform/dataset/transaction.h"
#include "platform/db/applicationcomponents.h"
#include "platform/db/dbconnection.h"
#include "platform/db/dberror.h"
#include "platform/db/notifications.h"
#include "platform/db/sqlscript.h"
#include "platform/settings/sevranoinfodata.h"

#include <QCoreApplication>
#include <QDebug>


namespace orvik {

namespace {

// The two conversion tracks keep separate counters in the info module under these keys.
// readVersion reads them and KonvertiereSchritt writes them, so both must use the same spelling.
const QString kVersionMySQL = QStringLiteral("DatenVersionMySQL");
const QString kVersionInternal = QStringLiteral("DatenVersionInternal");

const char* const kNeuereVersion = "Die Daten des Jahrgangs stammen von einer neueren Version des Programms "
                                   "Sevrano9.\r\nSie können mit dieser Version nicht geöffnet werden.";

// Runs the statements in one unit of work; the first failure throws.
void runBatch(QSqlDatabase db, const QStringList& statements, const QList<QVariantList>& values = {})
{
    // The commit is reached only when every statement has run, because an exception from execSql
    // leaves the loop before it.
    Transaction t(db);
    for (int i = 0; i < statements.size(); ++i) {
        SqlDataset q(db, statements[i]);
        // QList::value returns an empty list past the end, so statements without parameters can be
        // passed with no values at all. Where values are given, their order must match that of the
        // statements.
        const QVariantList v = values.value(i);
        // Parameters are named by position: the first value goes to :p0, the second to :p1. The
        // SQL text passed in has to use exactly these names.
        for (int k = 0; k < v.size(); ++k)
            q.setParam(QStringLiteral("p%1").arg(k), v[k]);
        q.execSql();
    }
    t.commit();
}

int countOf(QSqlDatabase db, const QString& sql, const QVariantList& values = {})
{
    SqlDataset q(db, sql);
    for (int k = 0; k < values.size(); ++k)
        q.setParam(QStringLiteral("p%1").arg(k), values[k]);
    q.open();
    // A result without rows counts as 0, and a NULL in the first column also becomes 0 through
    // toInt.
    return q.isEmpty() ? 0 : q.field(0).value().toInt();
}

} // namespace

TInfoDM* TGlobalDM::infoDMModule() const
{
    // A module set on this object wins over the one from InfoDM(). The result can be null, which
    // is why the callers in this unit test it before use.
    return m_infoDM ? m_infoDM : InfoDM();
}

void TGlobalDM::infoDMTell(int code)
{
    if (TInfoDM* dm = infoDMModule())
        dm->dispatchNotification(code);
}

void TGlobalDM::processEvents()
{
    // An installed hook replaces the Qt event loop call entirely; it does not run in addition to
    // it.
    if (m_hooks.processEvents)
        m_hooks.processEvents();
    else
        QCoreApplication::processEvents();
}

bool TGlobalDM::ask(const QString& text)
{
    // Without a question hook the answer is no, so a run without a user interface skips whatever
    // depends on consent, such as the switch of pupils to VOGO2016.
    return m_hooks.question && m_hooks.question(text);
}

int TGlobalDM::jahrgInfoInteger(const QString& key, int def)
{
    TInfoDM* dm = infoDMModule();
    return dm ? dm->GetJahrgInfoInteger(key, def) : def;
}

int TGlobalDM::schulart()
{
    TInfoDM* dm = infoDMModule();
    return dm ? dm->GetSchulart() : 0;
}

bool TGlobalDM::existJahrgang(int jahrgang)
{
    // The check borrows the year-group connection. If that was closed it is closed again on both
    // the normal and the exceptional path, but its configuration then still names
    // information_schema. A caller that wants the year group itself must configure the database
    // name again, as OeffneJahrgang does.
    QSqlDatabase j = connectionJahrgangDB();
    const bool wasOpen = j.isOpen();
    if (!wasOpen) {
        // the stored name may be a year group that is gone
        configureConnection("connectionJahrgangDB", QStringLiteral("information_schema"));
    }
    tMySQLDBToolsSevrano& tools = GetSevranoDBTools();
    bool exists = false;
    try {
        exists = tools.existJahrgang(jahrgang);
    } catch (...) {
        if (!wasOpen)
            tools.disconnect();
        throw;
    }
    if (!wasOpen)
        tools.disconnect();
    return exists;
}

bool TGlobalDM::connectJahrgangDB(QString* error)
{
    QSqlDatabase j = connectionJahrgangDB();
    const QString name = GetSevranoInfoData().getMySQLDBNameFromJahrgangID(FaktJahrgang);
    // An open connection is reused only if it already points to the database of FaktJahrgang;
    // otherwise it is closed and configured anew. Failure is reported through the return value and
    // the error text, not by an exception of this method.
    if (j.isOpen() && j.databaseName() == name)
        return true;
    j.close();
    configureConnection("connectionJahrgangDB", name);
    return DbConnection::open(j, error);
}

int TGlobalDM::readVersion(KonvertierungsSpur spur)
{
    TInfoDM* dm = infoDMModule();
    // Version 1 stands both for a missing module and for a missing key, so a year group that never
    // stored a version is converted from 1 upwards.
    if (!dm)
        return 1;
    return dm->GetJahrgInfoInteger(spur == KonvertierungsSpur::Schema ? kVersionMySQL : kVersionInternal, 1);
}

void TGlobalDM::OeffneJahrgang(NotificationReceiver* ausser, bool silentDBUpdates)
{
    // Nothing happens, and no error is raised, when no year group is chosen, one is already open
    // or the chosen one does not exist. FaktJahrgang must therefore be set before the call.
    if (FaktJahrgang == 0 || FIsJahrgOffen || !existJahrgang(FaktJahrgang))
        return;

    // a failure to connect propagates unchanged
    {
        QSqlDatabase j = connectionJahrgangDB();
        // The connection may still carry another database name, for example from existJahrgang, so
        // it is closed before the name is changed.
        j.close();
        configureConnection("connectionJahrgangDB", GetSevranoInfoData().getMySQLDBNameFromJahrgangID(FaktJahrgang));
        QString error;
        if (!DbConnection::open(j, &error))
            throw EDBError(QStringLiteral("Keine Verbindung zur Datenbank %1: %2").arg(j.databaseName(), error));
    }

    // Puts the module back into the state of no year group. FaktJahrgang becomes 0 as well, so a
    // later call of OeffneJahrgang returns at once until a new number has been set, for example by
    // changeJahrgang.
    const auto failed = [this] {
        try {
            infoDMTell(msgCloseJahrgang);
        } catch (...) {
            // already closing after a failure, which is what counts
        }
        connectionJahrgangDB().close();
        FIsJahrgOffen = false;
        FaktJahrgang = 0;
    };
    // Runs a group of steps and calls the cleanup above before any of the listed exceptions goes
    // on. A user's abort and a failed conversion keep their type and text, so a caller can tell
    // them apart; other errors are rethrown as Exception with a German prefix in front of the
    // original message.
    const auto run = [&](const std::function<void()>& steps) {
        try {
            steps();
        } catch (const EUserAbortConversion&) {
            failed();
            throw;
        } catch (const EUpdateDBError&) {
            failed();
            throw;
        } catch (const Exception& e) {
            failed();
            throw Exception(QStringLiteral("Jahrgang konnte nicht geöffnet werden.\n\r") + e.message());
        } catch (const std::exception& e) {
            failed();
            throw Exception(QStringLiteral("Jahrgang konnte nicht geöffnet werden.\n\r") + QString::fromUtf8(e.what()));
        }
    };

    // The versions are checked before anything is written, so that a year
    // group of a newer program stays untouched.
    int schema = 1;
    int daten = 1;
    run([&] {
        // The info module is opened only to read the two counters and closed again before the
        // comparison, since ConvertYearGroup and its steps open and close it themselves.
        infoDMTell(msgOpenJahrgang);
        try {
            schema = readVersion(KonvertierungsSpur::Schema);
            daten = readVersion(KonvertierungsSpur::Daten);
        } catch (...) {
            infoDMTell(msgCloseJahrgang);
            throw;
        }
        infoDMTell(msgCloseJahrgang);
        // An equal or older schema version passes. With a target of 10, a stored 11 ends the open
        // here, before the renaming and the conversions have written anything.
        if (schema > ZielVersionMySQL)
            throw Exception(QString::fromUtf8(kNeuereVersion));
    });

    // a failure here ends the open with the connection still connected
    umbenennenVerordnungen();

    bool konvertiert = false;
    run([&] {
        // The schema track runs before the data track, so the data routines find the tables in
        // their converted form. Both compare with the versions read above, before any conversion.
        if (schema < ZielVersionMySQL) {
            ConvertYearGroup(schema, KonvertierungsSpur::Schema, silentDBUpdates);
            konvertiert = true;
        }
        if (daten < ZielVersionInternal) {
            ConvertYearGroup(daten, KonvertierungsSpur::Daten, silentDBUpdates);
            konvertiert = true;
        }
        // From here the info module stays open for the whole session. The repairs below rely on
        // this, because they read and write its settings.
        infoDMTell(msgOpenJahrgang);
        // The schema version is read again from the data instead of being assumed, so a conversion
        // that did not reach the target is noticed before the components are told.
        schema = readVersion(KonvertierungsSpur::Schema);
        checkKolvisConnection();
        if (schema < ZielVersionMySQL)
            throw Exception(QStringLiteral("gefundene Daten-Version: ") + QString::number(schema) +
                            QStringLiteral(" benötigte Daten-Version: ") + QStringLiteral("24"));
        UpdateSchuelerFilter();
        standardwerteAlterDaten();
        if (istJahrgang2019Ab2018()) {
            leisten2019Zuruecksetzen();
            vogo2016Anpassen();
        }
        // The info module already received msgOpenJahrgang above; leaving it out of the broadcast
        // keeps it from being opened twice.
        QList<NotificationReceiver*> excluded;
        if (TInfoDM* dm = infoDMModule())
            excluded << dm;
        try {
            ApplicationComponents::instance().broadcastOpenJahrgang(ausser, excluded);
        } catch (...) {
            // Components may have been told already when the broadcast fails. The info module is
            // closed here, and the surrounding run then closes the connection and resets the
            // state.
            try {
                infoDMTell(msgCloseJahrgang);
            } catch (...) {
                // the first failure is rethrown below
            }
            throw;
        }
        processEvents();
        // Set last, after the broadcast and the pending events. Until then SchliesseJahrgang,
        // SchliesseFuerPPEditor and DatensicherungNoetig treat the year group as closed and return
        // early.
        FIsJahrgOffen = true;
    });
    // Reached only after a complete open, because run rethrows every failure it handles. A year
    // group that could not be opened is thus not remembered as the last one.
    MerkeLetztenJahrgang();

    ApplicationComponents& ac = ApplicationComponents::instance();
    ac.broadcast(msgJahrgangChanged);
    // The check of all pupils is announced only if at least one track was converted in this open
    // and the info module asks for it.
    if (konvertiert) {
        TInfoDM* dm = infoDMModule();
        if (dm && dm->UeberpNachUpdate())
            ac.broadcast(msgCheckAlleSchueler);
    }
    processEvents();
}

void TGlobalDM::SchliesseJahrgang(NotificationReceiver* ausser)
{
    if (!FIsJahrgOffen)
        return;
    ApplicationComponents& ac = ApplicationComponents::instance();
    // The query goes out while the connection and the flag are untouched. An exception that leaves
    // this broadcast ends the method with the year group still open.
    ac.broadcast(msgQueryCloseJahrgang, ausser);
    ac.broadcast(msgCloseJahrgang, ausser);
    // the info module is told here when it is not one of the components
    TInfoDM* dm = infoDMModule();
    if (dm && ac.indexOf(dm) < 0 && dm != ausser)
        dm->dispatchNotification(msgCloseJahrgang);
    // The connection closes only after all receivers have had msgCloseJahrgang, so they can still
    // write during it. FaktJahrgang keeps its number, which lets the same year group be opened
    // again.
    connectionJahrgangDB().close();
    FIsJahrgOffen = false;
    ac.broadcast(msgJahrgangChanged);
    processEvents();
}

void TGlobalDM::SchliesseFuerPPEditor(NotificationReceiver* ausser)
{
    // Unlike SchliesseJahrgang this leaves the connection and FIsJahrgOffen alone; the receivers
    // are only asked and told to let go, and PPEditorBeendet sends the counterpart.
    if (!FIsJahrgOffen)
        return;
    ApplicationComponents& ac = ApplicationComponents::instance();
    ac.broadcast(msgQueryCloseForPPEditor, ausser);
    ac.broadcast(msgCloseForPPEditor, ausser);
    processEvents();
}

void TGlobalDM::PPEditorBeendet(NotificationReceiver* ausser)
{
    if (FIsJahrgOffen)
        ApplicationComponents::instance().broadcast(msgPPEditorClosed, ausser);
}

void TGlobalDM::changeJahrgang(int jahrgang, NotificationReceiver* /*cComponentn*/, bool cSilentUpdates)
{
    // The old year group must be closed first, while FIsJahrgOffen still belongs to it; otherwise
    // OeffneJahrgang would return at once. FaktJahrgang is then set before the open, which reads
    // it.
    SchliesseJahrgang(nullptr);
    GetSevranoInfoData().SetAktuellerJahrgangNr(jahrgang);
    FaktJahrgang = jahrgang;
    // A number of 0 or less only closes the current year group. The command below is posted in
    // that case too, but not when the open throws.
    if (jahrgang > 0)
        OeffneJahrgang(nullptr, cSilentUpdates);
    ApplicationComponents::instance().postCommand(cmdOpenJahrgang);
    processEvents();
}

bool TGlobalDM::DatensicherungNoetig()
{
    TInfoDM* dm = infoDMModule();
    if (!FIsJahrgOffen || !dm)
        return false;
    const QDateTime now = QDateTime::currentDateTime();
    // If no backup was ever recorded, the default is the present moment, which gives 0 days and so
    // no reminder as long as the period is positive.
    const QDateTime last = dm->GetJahrgInfoDateTime(QStringLiteral("LetzteDatensicherung"), now);
    // Only full days count: 47 hours are 169200 seconds, and 169200 / 86400 gives 1. With a period
    // of 2 days the question would come one hour later.
    const qint64 tage = last.secsTo(now) / 86400;
    if (tage < FDatenSicherungsZeitraum)
        return false;
    if (ask(QStringLiteral("Sie sollten eine Datensicherung des akt. Jahrgangs durchführen.\n\rJetzt eine "
                           "Datensicherung durchführen?")))
        return true;
    // Declining further reminders stores the present time as the last backup, although none was
    // made. The date then measures from this answer, so the question returns only after another
    // full period.
    if (!ask(QStringLiteral("Wollen Sie beim nächsten Beenden der Bearbeitung dieses Jahrgangs\n\rwieder an die "
                            "Datensicherung erinnert werden?")))
        dm->SetJahrgInfoDateTime(QStringLiteral("LetzteDatensicherung"), now);
    return false;
}

// ---------------------------------------------------------------- conversion

void TGlobalDM::ConvertYearGroup(int gefundeneVersion, KonvertierungsSpur spur, bool silent)
{
    // The found version appears only in the question to the user. Which steps run is decided by
    // KonvertiereSchritt from the stored version.
    const bool schema = spur == KonvertierungsSpur::Schema;
    const int ziel = schema ? ZielVersionMySQL : ZielVersionInternal;
    if (!silent) {
        const QString title =
            schema ? QStringLiteral("Jahrgangskonvertierung") : QStringLiteral("Erweiterte Jahrgangskonvertierung");
        const QString text =
            (schema ? QStringLiteral("Der Jahrgang muss von Version %1 auf Version %2 konvertiert werden.\r\nWollen "
                                     "Sie die Jahrgangsdaten vorher sichern?")
                    : QStringLiteral("In einer erweiterten Konvertierung werden die Jahrgangsdaten nun von Version %1 "
                                     "auf Version %2 konvertiert.\r\nWollen Sie die Jahrgangsdaten vorher sichern?"))
                .arg(gefundeneVersion)
                .arg(ziel);
        // Without a hook the answer is no, and the conversion goes on without a backup.
        const DlgAntwort a =
            m_hooks.questionYesNoCancel ? m_hooks.questionYesNoCancel(title, text) : DlgAntwort::Nein;
        // Thrown before any step has run; run in OeffneJahrgang then closes the connection and
        // passes the exception on unchanged.
        if (a == DlgAntwort::Abbrechen)
            throw EUserAbortConversion();
        if (a == DlgAntwort::Ja) {
            if (m_hooks.backup)
                m_hooks.backup();
            // The info module is closed at this point, so it is opened just long enough to record
            // the backup and closed again before the first step.
            infoDMTell(msgOpenJahrgang);
            if (TInfoDM* dm = infoDMModule()) {
                const QDateTime now = QDateTime::currentDateTime();
                dm->SetJahrgInfoDateTime(QStringLiteral("LetzteDatensicherung"), now);
                dm->SetJahrgInfoDateTime(QStringLiteral("LetzteDatensicherungAblage"), now);
                dm->SetJahrgInfoBoolean(QStringLiteral("DatensicherungKomprimiert"), true);
                dm->SetJahrgInfoBoolean(QStringLiteral("DatensicherungKomprimiertAblage"), true);
            }
            infoDMTell(msgCloseJahrgang);
        }
    }
    // Closes the progress display on every way out, including an exception from a step. After a
    // successful run that is not silent the hook is called a second time here, so it has to
    // tolerate repeated calls.
    struct ProgressGuard {
        const Hooks& h;
        ~ProgressGuard()
        {
            if (h.progressClose)
                h.progressClose();
        }
    } guard{m_hooks};
    if (m_hooks.progress)
        m_hooks.progress(QStringLiteral("Bitte warten..."), 0);
    // The loop starts at 0 whatever the found version is, and steps that do not fit return without
    // work. With a stored version of 3 and a target of 5, steps 0 to 2 are passed over and 3 and 4
    // run.
    for (int s = 0; s < ziel; ++s) {
        // Integer percentage of the steps already passed: step 2 of 8 shows 200 / 8 = 25.
        if (m_hooks.progress)
            m_hooks.progress(QStringLiteral("Bitte warten..."), s * 100 / ziel);
        KonvertiereSchritt(s, spur);
    }
    if (!silent) {
        // the progress goes before the message that ends its work
        if (m_hooks.progressClose)
            m_hooks.progressClose();
        userMessages().ShowInformation(QString(), QStringLiteral("Konvertierung erfolgreich abgeschlossen."));
    }
}

void TGlobalDM::KonvertiereSchritt(int schritt, KonvertierungsSpur spur)
{
    const bool schema = spur == KonvertierungsSpur::Schema;
    // The version is read afresh for each step, so a step sees what the one before it stored. The
    // info module is closed again before the step changes any tables.
    infoDMTell(msgOpenJahrgang);
    int version = 1;
    try {
        version = readVersion(spur);
    } catch (...) {
        infoDMTell(msgCloseJahrgang);
        throw;
    }
    infoDMTell(msgCloseJahrgang);
    // A step runs only on data of exactly its starting version. That prevents a repeated step and
    // lets a later run continue at the first version not yet passed.
    if (version != schritt)
        return;
    try {
        if (schema) {
            DoConvertMySQL(schritt, schritt + 1);
        } else {
            // The routine is found by its name: step 1 gives DoConvertInternal1to2. It must be
            // known to Qt's meta-object system, as a slot or invokable method without parameters.
            // Raising ZielVersionInternal therefore needs a matching method for the new step.
            const QByteArray name = QStringLiteral("DoConvertInternal%1to%2").arg(schritt).arg(schritt + 1).toLatin1();
            const int index = metaObject()->indexOfMethod(name + "()");
            if (index < 0)
                throw EUpdateDBError(QStringLiteral("Die Konvertierungsmethode \"%1\" konnte nicht gefunden werden.")
                                         .arg(QString::fromLatin1(name)));
            // a direct call, so that the routine's exception reaches us
            QMetaObject::invokeMethod(this, name.constData(), Qt::DirectConnection);
        }
        // The new version is stored only after the step has succeeded, so a failed step leaves the
        // old number in place.
        infoDMTell(msgOpenJahrgang);
        if (TInfoDM* dm = infoDMModule())
            dm->SetJahrgInfoInteger(schema ? kVersionMySQL : kVersionInternal, schritt + 1);
        infoDMTell(msgCloseJahrgang);
    } catch (const std::exception& e) {
        const QString message =
            dynamic_cast<const Exception*>(&e) ? static_cast<const Exception&>(e).message() : QString::fromUtf8(e.what());
        // Only a failed schema step sets the IstKorrupt mark; a failed data step is reported
        // without it.
        if (schema) {
            try {
                infoDMTell(msgOpenJahrgang);
                if (TInfoDM* dm = infoDMModule())
                    dm->SetJahrgInfoBoolean(QStringLiteral("IstKorrupt"), true);
                infoDMTell(msgCloseJahrgang);
            } catch (...) {
                // marking the year group as corrupt is best effort; the failure that led here is reported
            }
        }
        userMessages().ShowError(QStringLiteral("Bei der Konvertierung sind Fehler aufgetreten.\r\n\r\nDieser Jahrgang "
                                                "ist korrupt! Bitte lesen Sie jetzt Ihr letztes Backup von diesem "
                                                "Jahrgang ein!\r\n"));
        // This type passes through run in OeffneJahrgang without the general prefix, so the user
        // sees the step's versions together with the original message.
        throw EUpdateDBError(QStringLiteral("Die Konvertierung des Jahrgangs von Datenversion %1 auf %2 ist "
                                            "fehlgeschlagen. Fehlermeldung: ")
                                 .arg(schritt)
                                 .arg(schritt + 1) +
                             message);
    }
}

void TGlobalDM::DoConvertMySQL(int cFromVersion, int cToVersion)
{
    // Shows the version being reached as a rounded share of the target: going to 3 with a target
    // of 8 gives 37.5, shown as 38.
    if (m_hooks.progress)
        m_hooks.progress(QStringLiteral("Dieser Vorgang kann einige Minuten dauern..."),
                         qRound(double(cToVersion) / ZielVersionMySQL * 100));
    try {
        QSqlDatabase db = connectionJahrgangDB();
        // Each schema step has its own script resource named after both versions, for example
        // update_jahrgang_db_3to4. A higher ZielVersionMySQL needs the matching script.
        const QString text =
            SqlScript::loadResource(QString::asprintf("update_jahrgang_db_%dto%d", cFromVersion, cToVersion));
        Transaction t(db);
        // stops at the first failing statement: the step's version is then not written
        SqlScript::run(db, text, QString::asprintf("update_jahrgang_db_%dto%d", cFromVersion, cToVersion));
        t.commit();
    } catch (const Exception& e) {
        throw EDBError(QStringLiteral("Konvertierung fehlgeschlagen:\r\n") + e.message());
    }
}

// ---------------------------------------------------------------- repairs while opening

void TGlobalDM::umbenennenVerordnungen()
{
    QSqlDatabase db = connectionJahrgangDB();
    const int art = schulart();
    const bool ak = istAbendGymOderKolleg(art);
    QStringList sql;
    QList<QVariantList> values;
    const std::pair<const char*, const char*> paare[] = {
        {"VOGO2016", "VO-AK2018"}, {"VOGO2014", "VO-AK2014"}, {"VOGO2012", "VO-AK2012"}};
    // The type of school decides the direction. For an evening grammar school or Kolleg, VOGO2014
    // becomes VO-AK2014; for other schools VO-AK2014 becomes VOGO2014. The statements run on every
    // open and find no rows once the names fit.
    for (const auto& [vogo, voak] : paare) {
        sql << QStringLiteral("UPDATE schueler SET VOGO = :p0 WHERE VOGO = :p1");
        values << (ak ? QVariantList{QString::fromLatin1(voak), QString::fromLatin1(vogo)}
                      : QVariantList{QString::fromLatin1(vogo), QString::fromLatin1(voak)});
    }
    runBatch(db, sql, values);

    const QString name2016 = VOGO2016Name(art);
    // NULL is tested separately because a comparison with NULL is not true in SQL, and pupils
    // without a regulation would otherwise not be counted. This must follow the renaming, so that
    // pupils who merely had the other school type's name do not trigger the question.
    const int andere = countOf(db,
                               QStringLiteral("SELECT COUNT(*) FROM schueler WHERE Eintrittsjahr >= 2016 AND "
                                              "(VOGO IS NULL OR VOGO <> :p0)"),
                               {name2016});
    if (andere > 0 &&
        ask(QStringLiteral("Die Schüler dieses Jahrganges (Eintritt in die Kursstufe nach 2015/2016) werden jetzt auf "
                           "die VOGO2016/VO-AK2018 umgestellt. Wollen Sie damit fortfahren?")))
        SetzeSchuelerAufVOGO2016();
}

void TGlobalDM::standardwerteAlterDaten()
{
    static const char* const falsch[] = {"SprachVerpfErf", "PFNicht11BelGenehmigung", "SportAttest", "SPBefreit1",
                                         "SPBefreit2", "SPBefreit3", "SPBefreit4", "SP11Befreit1", "SP11Befreit2",
                                         "Versetzt11", "DatenStarr", "BesondLL", "zert1", "zert2", "Graecum",
                                         "Hebraicum", "Jahrgang11Teilgenommen", "Ueberprueft", "Zugelassen",
                                         "DatenKomplett", "LehrerKind"};
    QStringList sql;
    // Only NULL values are replaced, so entries already made are kept and the statements can run
    // again on every open.
    for (const char* c : falsch)
        sql << QStringLiteral("UPDATE schueler SET `%1` = 0 WHERE `%1` IS NULL").arg(QLatin1String(c));
    for (const char* c : {"Religionsunterricht", "AutomatikBloecke"})
        sql << QStringLiteral("UPDATE schueler SET `%1` = 1 WHERE `%1` IS NULL").arg(QLatin1String(c));
    try {
        runBatch(connectionJahrgangDB(), sql);
        // The key is dropped before it is added, which lets this run on every open without a clash
        // over the constraint name.
        SqlScript::run(connectionJahrgangDB(),
                       QStringLiteral("ALTER TABLE tzr DROP FOREIGN KEY IF EXISTS `ref_tzr_Raeume`;\n"
                                      "ALTER TABLE tzr ADD CONSTRAINT `ref_tzr_Raeume` FOREIGN KEY (`Raum`) "
                                      "REFERENCES `raeume` (`Kuerzel`) ON DELETE SET NULL ON UPDATE CASCADE;\n"));
    } catch (const Exception& e) {
        // A database error here is only shown; it does not reach run, so the open continues.
        userMessages().ShowInformation(
            QString(), QStringLiteral("Bei einem internen Datenbankupdate ist ein Fehler aufgetreten:") + e.message());
    }
}

void TGlobalDM::leisten2019Zuruecksetzen()
{
    TInfoDM* dm = infoDMModule();
    // The setting Leisten2019Reset ends this question for good. It is set after the deletion or
    // when the user wants no further reminder.
    if (!dm || dm->GetJahrgInfoBoolean(QStringLiteral("Leisten2019Reset"), false))
        return;
    if (ask(QStringLiteral("Durch die Anpassung der Stunden an die neue VOGO/VO-AK, müssen die Leisten komplett neu "
                           "eingegeben werden.\r\nSollen diese nun gelöscht werden?\r\n\r\n(Bei NEIN bleiben die "
                           "Leisten erhalten, jedoch können erhebliche Probleme und unerwartete Fehler entstehen.)"))) {
        const QString bars = QStringLiteral("(SELECT Kuerzel FROM leisten WHERE Jahrg IN (1, 2))");
        QStringList sql;
        // The order matters: courses and hours select their rows through a subquery on leisten, so
        // leisten must be emptied last. Deleted first, the subquery would return nothing and the
        // references would stay.
        for (const char* c : {"Leiste1", "Leiste2", "AnfLeiste1", "AnfLeiste2"})
            sql << QStringLiteral("UPDATE kurse SET `%1` = NULL WHERE `%1` IN %2").arg(QLatin1String(c), bars);
        sql << QStringLiteral("DELETE FROM stunden WHERE Leiste IN %1").arg(bars)
            << QStringLiteral("DELETE FROM leisten WHERE Jahrg IN (1, 2)");
        runBatch(connectionJahrgangDB(), sql);
        dm->SetJahrgInfoBoolean(QStringLiteral("Leisten2019Reset"), true);
    } else if (!ask(QStringLiteral("Soll die Meldung beim nächsten Aufruf der Leisten erneut angezeigt werden?"))) {
        dm->SetJahrgInfoBoolean(QStringLiteral("Leisten2019Reset"), true);
    }
}

void TGlobalDM::vogo2016Anpassen()
{
    TInfoDM* dm = infoDMModule();
    if (!dm)
        return;
    int vogo = dm->GetJahrgInfoInteger(QStringLiteral("VOGO"), 0);
    // As long as the stored number is not 2016, the question comes back with each open that
    // reaches this method.
    if (vogo != 2016 &&
        ask(QStringLiteral("Möchten Sie diesen Jahrgang für die VOGO2016 kompatibel machen? Damit werden die "
                           "Kurswahlen sowie die Leisten angepasst."))) {
        const QString ohneSport =
            QStringLiteral("fach NOT IN (SELECT Kuerzel FROM faecher WHERE kategorie IN (%1))")
                .arg(KategorienSportUndSeminarfach());
        QStringList sql;
        // The hours of the courses are corrected before those of the bars, because each bar takes
        // its hours from a course assigned to it. A course with ENKurs = 1 and Stunden12 = 4 first
        // becomes 5, and the bar in its Leiste1 then receives 5. Sport and seminar subjects are
        // left out of the course changes.
        sql << QStringLiteral("UPDATE kurse SET GN4Kurs = 1 WHERE elfer = 0 AND GN2Kurs = 1 AND %1").arg(ohneSport)
            << QStringLiteral("UPDATE kurse SET Stunden13 = 3, Stunden12 = 3 WHERE elfer = 0 AND ENKurs = 0 AND %1")
                   .arg(ohneSport)
            << QStringLiteral("UPDATE kurse SET Stunden13 = 5 WHERE Stunden13 = 4 AND ENKurs = 1 AND %1").arg(ohneSport)
            << QStringLiteral("UPDATE kurse SET Stunden12 = 5 WHERE Stunden12 = 4 AND ENKurs = 1 AND %1").arg(ohneSport)
            << QStringLiteral("UPDATE leisten l SET l.Stunden = (SELECT k.Stunden12 FROM kurse k WHERE k.Leiste1 = "
                              "l.Kuerzel LIMIT 1) WHERE EXISTS (SELECT 1 FROM kurse k WHERE k.Leiste1 = l.Kuerzel)")
            << QStringLiteral("UPDATE leisten l SET l.Stunden = (SELECT k.Stunden13 FROM kurse k WHERE k.Leiste2 = "
                              "l.Kuerzel LIMIT 1) WHERE EXISTS (SELECT 1 FROM kurse k WHERE k.Leiste2 = l.Kuerzel)");
        runBatch(connectionJahrgangDB(), sql);
        vogo = 2016;
    }
    // Written on either answer: 2016 after the adjustment, otherwise the value read before, or 0
    // if there was none.
    dm->SetJahrgInfoInteger(QStringLiteral("VOGO"), vogo);
}

// ---------------------------------------------------------------- data-track steps

void TGlobalDM::DoConvertInternal1to2()
{
    // This and the following routines are called by name from KonvertiereSchritt, each for one
    // data step, so renaming one breaks its step at run time, not at compile time. An exception
    // from here marks the step as failed and keeps the old version.
    TJahrgangKonvertierung::Statistikschluessel(connectionJahrgangDB(), m_hooks.questionYesNoAll);
}

void TGlobalDM::DoConvertInternal2to3()
{
    TJahrgangKonvertierung::AbgeschlosseneFaecher(connectionJahrgangDB());
}

void TGlobalDM::DoConvertInternal3to4()
{
    TJahrgangKonvertierung::DauerBildungsgang(connectionJahrgangDB());
}

void TGlobalDM::DoConvertInternal4to5()
{
    TJahrgangKonvertierung::Lehrer(connectionJahrgangDB());
}

void TGlobalDM::DoConvertInternal5to6()
{
    TJahrgangKonvertierung::Themen(connectionJahrgangDB());
}

} // namespace orvik
