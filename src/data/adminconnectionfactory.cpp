/*
 * Finds an account with full privileges on the configured MySQL server and prepares an
 * administrative connection with it. The two checks build the schema text and leave the question
 * to grantTest, which logs in with the given account over a short-lived connection. The
 * GetAuthorized methods try the account from the options first and fall back to the registered
 * login dialog. GetConnection passes the account found on to a connection that is registered but
 * not opened.
 */
#include "data/adminconnectionfactory.h"

#include "platform/dataset/datasetexception.h"
#include "platform/dataset/sqldataset.h"
#include "platform/db/dbconnection.h"
#include "platform/settings/options.h"

#include <QAtomicInt>

namespace orvik {

namespace {

// Made on first use, so the order of static initialisation does not matter.
TAdminConnectionFactory::LoginDialog& loginDialog()
{
    static TAdminConnectionFactory::LoginDialog dialog;
    return dialog;
}

// Numbers the connection names, since Qt replaces a connection that is added again under the same
// name.
QAtomicInt g_counter;

DbServer optionsServer(const QString& userName, const QString& password)
{
    const TOptions& o = GetOptions();
    DbServer s;
    s.host = o.ServerName();
    s.port = o.ServerPort();
    s.user = userName;
    s.password = password;
    return s;
}

bool showLogin(QString& userName, QString& password)
{
    // Without a registered dialog this counts as cancelled, and userName and password stay as the
    // caller passed them.
    if (!loginDialog())
        return false;
    return loginDialog()(userName, QStringLiteral("*"), password);
}

} // namespace

void TAdminConnectionFactory::SetLoginDialog(LoginDialog dialog)
{
    loginDialog() = std::move(dialog);
}

bool TAdminConnectionFactory::grantTest(const QString& userName, const QString& password, const QString& schemaText)
{
    const QString name = QStringLiteral("orvik_grants_%1").arg(g_counter.fetchAndAddRelaxed(1));
    const QString wanted = QStringLiteral("GRANT ALL PRIVILEGES ON %1.*").arg(schemaText);
    bool found = false;
    {
        QSqlDatabase db = DbConnection::add(name, optionsServer(userName, password), GetOptions().DatabaseName());
        if (DbConnection::open(db)) {
            try {
                SqlDataset grants(db, QStringLiteral("SHOW GRANTS FOR CURRENT_USER()"));
                grants.open();
                for (grants.first(); !grants.eof() && !found; grants.next())
                    found = grants.field(0).value().toString().contains(wanted, Qt::CaseInsensitive);
            } catch (const DatasetError&) {
                found = false;
            }
        }
        db.close();
    }
    // Qt wants no QSqlDatabase or query alive when a connection is removed, hence the block above,
    // which ends db and grants first.
    QSqlDatabase::removeDatabase(name);
    return found;
}

bool TAdminConnectionFactory::CheckAdmin(const QString& userName, const QString& password)
{
    return grantTest(userName, password, QStringLiteral("*"));
}

bool TAdminConnectionFactory::CheckSubAdmin(const QString& userName, const QString& password, const QString& schema)
{
    QString quoted = schema;
    // The server prints schema names in backticks and doubles a backtick inside them, so a`b has
    // to be searched as `a``b`.
    quoted.replace(u'`', QStringLiteral("``"));
    return grantTest(userName, password, u'`' + quoted + u'`');
}

bool TAdminConnectionFactory::GetAuthorizedUser(QString& userName, QString& password)
{
    const TOptions& o = GetOptions();
    if (CheckAdmin(o.UserName(), o.UserPassword())) {
        userName = o.UserName();
        password = o.UserPassword();
        return true;
    }
    return showLogin(userName, password);
}

bool TAdminConnectionFactory::GetAuthorizedSubUser(QString& userName, QString& password)
{
    const TOptions& o = GetOptions();
    if (CheckSubAdmin(o.UserName(), o.UserPassword(), o.DatabaseName())) {
        userName = o.UserName();
        password = o.UserPassword();
        return true;
    }
    return showLogin(userName, password);
}

QString TAdminConnectionFactory::GetConnection(bool root)
{
    QString user;
    QString password;
    const bool found = root ? GetAuthorizedUser(user, password)
                            : (GetAuthorizedUser(user, password) || GetAuthorizedSubUser(user, password));
    if (!found)
        return {};
    const QString name = QStringLiteral("orvik_admin_%1").arg(g_counter.fetchAndAddRelaxed(1));
    DbConnection::add(name, optionsServer(user, password), QStringLiteral("mysql"));
    password.fill(u'\0');
    return name;
}

} // namespace orvik
