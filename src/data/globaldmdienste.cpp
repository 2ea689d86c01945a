// The pupil filter and the KolViS link of the global data module.
#include "data/globaldm.h"
#include "data/infodm.h"
#include "data/mysqldbtoolssevrano.h"
#include "data/schuelerfilter.h"
#include "data/usermessages.h"
#include "platform/dataset/memorytable.h"
#include "platform/dataset/sqldataset.h"
#include "platform/dataset/transaction.h"
#include "platform/db/applicationcomponents.h"
#include "platform/db/dbconnection.h"
#include "platform/db/dberror.h"
#include "platform/db/notifications.h"
#include "platform/settings/sevranoinfodata.h"

#include <QDate>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlField>

namespace orvik {

namespace {

const QString kKolvisActive = QStringLiteral("KolvisDataConnectionIsActive");
const QString kReadGrant = QStringLiteral("MySQLReadGrantIsSet");

// "2.10.0.0" -> 002010000000: each part padded to three digits.
qint64 versionNumber(const QString& text)
{
    QString digits;
    for (const QString& part : text.split(u'.'))
        digits += part.trimmed().rightJustified(3, u'0');
    return digits.toLongLong();
}

} // namespace

// ---------------------------------------------------------------- pupil filter

void TGlobalDM::UpdateSchuelerFilter()
{
    // The old filter is dropped before anything can fail. With an empty or unknown filter ID, or
    // when the calculation throws, the module is left without a filter, and then every pupil
    // passes.
    FSchuelerFilter.reset();
    FFilteredSchuelerList.clear();
    m_filterSet.clear();
    m_filterActive = false;

    SqlDataset& t = *m_sFilterTable;
    // An open table is refreshed, so a filter definition saved since the last call is found and
    // its current XML is used.
    if (!t.isActive())
        t.open();
    else
        t.refresh();
    if (!FSchuelerFilterID.isEmpty() && t.locate(QStringLiteral("ID"), FSchuelerFilterID)) {
        auto filter = std::make_unique<TSchuelerFilter>(FSchuelerFilterID,
                                                        t.value(QStringLiteral("Description")).toString());
        filter->setXMLContent(t.value(QStringLiteral("XMLContent")).toString());
        QStringList list;
        // The result goes into a local list, and the members are set only after the calculation
        // has succeeded, so no half-built filter becomes visible.
        filter->calcFilterResult(list, connectionJahrgangDB());
        FSchuelerFilter = std::move(filter);
        FFilteredSchuelerList = list;
        // The set holds lower-case copies for the quick, case-insensitive test in
        // IsSchuelerInFilter; the list keeps the original spelling for the SQL condition.
        m_filterSet.reserve(list.size());
        for (const QString& nr : list)
            m_filterSet.insert(nr.toLower());
        // Set even when the list is empty: a filter that matches nobody must exclude all pupils,
        // which is different from having no filter.
        m_filterActive = true;
        // The cursor still stands on the row found by locate, so the time stamp goes to the filter
        // just applied.
        t.edit();
        t.setValue(QStringLiteral("LastUsed"), QDateTime::currentDateTime());
        t.post();
    }
    // Sent also when the filter was cleared, since receivers then have to show all pupils again.
    ApplicationComponents::instance().broadcast(msgSchuelerFilterChanged);
}

// Gives a bracketed condition that can be joined to a WHERE clause with AND. Without a filter it
// is always true, with an empty result always false; otherwise the numbers are listed. For alias
// "s" and pupils 12 and 15 it is (s.SchuelerNr IN ('12','15')).
QString TGlobalDM::getSchuelerFilterCond(const QString& tableAlias) const
{
    if (!m_filterActive)
        return QStringLiteral("(0=0)");
    // MySQL rejects an empty IN () as a syntax error, so the empty result needs a condition of its
    // own.
    if (FFilteredSchuelerList.isEmpty())
        return QStringLiteral("(0=1)");
    // An alias is an identifier and cannot be quoted like a value, so only letters, digits and
    // underscores, with no leading digit, are let into the SQL text.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!tableAlias.isEmpty() && !identifier.match(tableAlias).hasMatch())
        throw Exception(QStringLiteral("Ungültiger Tabellenname: %1").arg(tableAlias));
    // the numbers go in as the server's own quoted literals
    const QSqlDatabase db = connectionJahrgangDB();
    QSqlDriver* driver = db.driver();
    QStringList literals;
    literals.reserve(FFilteredSchuelerList.size());
    for (const QString& nr : FFilteredSchuelerList) {
        if (driver && db.isOpen()) {
            QSqlField f(QStringLiteral("nr"), QMetaType(QMetaType::QString));
            f.setValue(nr);
            literals << driver->formatValue(f);
        } else {
            // Without an open connection the driver cannot quote, so it is done by hand:
            // backslashes are doubled because MySQL by default reads them as escapes, and a quote
            // becomes two, as in 'a''b'.
            QString v = nr;
            v.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("''"));
            literals << u'\'' + v + u'\'';
        }
    }
    const QString column = tableAlias.isEmpty() ? QStringLiteral("SchuelerNr") : tableAlias + QStringLiteral(".SchuelerNr");
    return QStringLiteral("(") + column + QStringLiteral(" IN (") + literals.join(u',') + QStringLiteral("))");
}

bool TGlobalDM::IsSchuelerInFilter(const QString& schuelerNr) const
{
    return !m_filterActive || m_filterSet.contains(schuelerNr.toLower());
}

int TGlobalDM::SchuelerFilterSize() const
{
    // -1 means that no filter is active; 0 means that the active filter matches nobody.
    return m_filterActive ? int(FFilteredSchuelerList.size()) : -1;
}

// ---------------------------------------------------------------- KolViS link

void TGlobalDM::checkKolvisConnection()
{
    TInfoDM* dm = infoDMModule();
    if (!dm)
        return;
    tSevranoInfoData& info = GetSevranoInfoData();
    const QString kolvisDb = info.getDBPrefix(dbRootUserKolvis);
    tMySQLDBToolsSevrano& tools = GetSevranoDBTools();
    // Asked twice, because a grant made in between can change the answer. A failed query counts as
    // not visible.
    const auto visible = [&] {
        try {
            return existDatabaseVisible(kolvisDb);
        } catch (const Exception&) {
            return false;
        }
    };
    // The stored flag keeps a user whose grant was already made from being asked for the root
    // password again at each check.
    if (!visible() && !dm->GetAllgInfoBoolean(kReadGrant, false)) {
        bool granted = false;
        const QString account = info.GetMySQLSevranoRootUsername();
        try {
            // the root access of a maker-wide installation, or the one the
            // setup wizard was given in this run
            if ((info.IsZeqGlobalInstallation() || !info.GetMySQLRootPassword().isEmpty()) &&
                tools.checkConnection(info.GetMySQLRootUsername(), info.GetMySQLRootPassword(), info.GetMySQLPort(),
                                      info.GetMySQLServer())) {
                granted = tools.addGrantToMySQLUser(info.GetMySQLRootUsername(), info.GetMySQLRootPassword(),
                                                    kolvisDb, account);
            } else if (m_hooks.rootPasswordDialog && m_hooks.rootPasswordDialog(tools)) {
                granted = tools.addGrantToMySQLUser(info.GetMySQLRootUsername(), info.GetMySQLRootPassword(),
                                                    kolvisDb, account);
            }
        } catch (const Exception& e) {
            qWarning().noquote() << "Leserecht auf die KolViS-Datenbank:" << e.message();
        }
        // Stands outside the try block, so the tools go back to the program's own account whether
        // the grant succeeded, failed or was never attempted.
        tools.switchUser(account, info.GetMySQLSevranoRootPassword());
        if (granted)
            dm->SetAllgInfoBoolean(kReadGrant, true);
    }
    bool changed = false;
    if (visible()) {
        // Switched off first, so that an error while reading the versions, or a version that is
        // too old, leaves the link marked inactive.
        dm->SetAllgInfoBoolean(kKolvisActive, false);
        try {
            QSqlDatabase db = connectionJahrgangDB();
            const auto readKeys = [&](const QString& table, const QStringList& columns, const QStringList& keys) {
                // Database and table names cannot be bound as parameters, hence the macros. The
                // qualified name lets the year-group connection read from the other database.
                SqlDataset q(db, QStringLiteral("SELECT * FROM &kolvisdb.&tab;"));
                q.setMacro(QStringLiteral("kolvisdb"), kolvisDb);
                q.setMacro(QStringLiteral("tab"), table);
                q.open();
                for (int i = 0; i < columns.size(); ++i) {
                    // An empty table counts as version 1, the same default as for a value never
                    // stored, so the two together are not taken as a change.
                    const int value = q.isEmpty() ? 1 : q.value(columns[i]).toInt();
                    // The comparison has to come before the new value is stored; afterwards both
                    // would be equal and no change would be noticed.
                    if (value != dm->GetAllgInfoInteger(keys[i], 1))
                        changed = true;
                    dm->SetAllgInfoInteger(keys[i], value);
                }
            };
            readKeys(QStringLiteral("info"), {QStringLiteral("DBVersionMajor"), QStringLiteral("DBVersionMinor")},
                     {QStringLiteral("KolvisDBVersionMajor"), QStringLiteral("KolvisDBVersionMinor")});
            readKeys(QStringLiteral("infoprogramm"),
                     {QStringLiteral("Hauptversion"), QStringLiteral("Nebenversion"), QStringLiteral("Ausgabe")},
                     {QStringLiteral("KolvisProgrammHauptversion"), QStringLiteral("KolvisProgrammNebenversion"),
                      QStringLiteral("KolvisProgrammAusgabe")});
            const QString version = dm->GetAllgInfoString(QStringLiteral("KolvisDBVersionMajor"), QStringLiteral("1")) +
                                    u'.' +
                                    dm->GetAllgInfoString(QStringLiteral("KolvisDBVersionMinor"), QStringLiteral("1")) +
                                    QStringLiteral(".0.0");
            // Only major and minor are compared, as the last two parts are fixed at 0: 2.9 is
            // still refused, 2.10 is accepted.
            if (versionNumber(version) <= versionNumber(QStringLiteral("2.9.0.0"))) {
                userMessages().ShowWarning(QString(),
                                           QStringLiteral("Damit Sevrano eine Datenverbindung zu KolViS erstellen "
                                                          "kann, müssen Sie KolVis auf die neueste Version "
                                                          "aktualisieren."));
            } else {
                dm->SetAllgInfoBoolean(kKolvisActive, true);
                dm->SetAllgInfoBoolean(kReadGrant, true);
                dm->SetAllgInfoBoolean(QStringLiteral("KolvisDataConnectionSyncData"), true);
                QSqlDatabase k = connectionKolvisDB();
                // Qt applies changed connection settings only at the next open, so the connection
                // is closed before it is configured.
                k.close();
                configureConnection("connectionKolvisDB", kolvisDb);
                QString error;
                if (!DbConnection::open(k, &error))
                    throw EDBError(error);
            }
        } catch (const Exception& e) {
            qWarning().noquote() << "KolViS:" << e.message();
            userMessages().ShowWarning(QString(),
                                       QStringLiteral("Beim Verbinden zur KolViS Datenbank ist ein Fehler aufgetreten."));
        }
    }
    // The connection text contains these version numbers, so the link is rebuilt when one of them
    // differs from the stored value.
    if (changed) {
        tiopfDisConnect();
        tiopfConnect();
    }
}

bool TGlobalDM::existDatabaseVisible(const QString& name)
{
    QSqlDatabase db = connectionJahrgangDB();
    if (!db.isOpen())
        return false;
    // MySQL lists in SCHEMATA only databases on which the account has some privilege, so 0 can
    // mean a missing database or a missing grant. COUNT(*) always returns one row, so the field
    // can be read without a check for an empty result.
    SqlDataset q(db, QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = :n"));
    q.setParam(QStringLiteral("n"), name);
    q.open();
    return q.field(0).value().toInt() > 0;
}

// The object-persistence link of the administration-system data: a
// connection of its own to the KolViS database, named by the connection
// text of the stored versions.
bool TGlobalDM::tiopfConnect()
{
    tSevranoInfoData& info = GetSevranoInfoData();
    TInfoDM* dm = infoDMModule();
    // Version numbers default to 1, also when there is no info data module.
    const auto v = [dm](const char* key) { return dm ? dm->GetAllgInfoInteger(QString::fromLatin1(key), 1) : 1; };
    const QString kolvisDb = info.getDBPrefix(dbRootUserKolvis);
    FConnectionString = QStringLiteral("%1:%2:%3:%4:%5:%6:%7:%8")
                            .arg(info.GetMySQLServer())
                            .arg(info.GetMySQLPort())
                            .arg(kolvisDb)
                            .arg(v("KolvisDBVersionMajor"))
                            .arg(v("KolvisDBVersionMinor"))
                            .arg(v("KolvisProgrammHauptversion"))
                            .arg(v("KolvisProgrammNebenversion"))
                            .arg(v("KolvisProgrammAusgabe"));
    QSqlDatabase k = connectionZeqDB();
    k.close();
    configureConnection("connectionZeqDB", kolvisDb);
    const bool ok = DbConnection::open(k);
    // Records the outcome either way, so a failed attempt also clears an earlier "connected"
    // state.
    if (dm)
        dm->SetAllgInfoBoolean(QStringLiteral("TiopfDatabaseConnected"), ok);
    return ok;
}

void TGlobalDM::tiopfDisConnect()
{
    try {
        if (TInfoDM* dm = infoDMModule())
            dm->SetAllgInfoBoolean(QStringLiteral("TiopfDatabaseConnected"), false);
        connectionZeqDB().close();
    } catch (const Exception&) {
        // closing down: nobody is left to tell
    }
}

} // namespace orvik
