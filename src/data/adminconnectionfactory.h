#pragma once

#include <QString>

#include <functional>

namespace orvik {

// Administrative access to the MySQL server of the administration system's
// options (server, port, database, account): whether an account holds all
// privileges is asked of the server itself ("SHOW GRANTS"); without such an
// account the administrative login is shown.
class TAdminConnectionFactory {
public:
    // The administrative login: fills user name and password; false when
    // cancelled. Set by the window layer (TAdminLoginForm).
    using LoginDialog = std::function<bool(QString& userName, const QString& schema, QString& password)>;
    static void SetLoginDialog(LoginDialog dialog);

    // All privileges on all databases.
    static bool CheckAdmin(const QString& userName, const QString& password);
    // All privileges on that schema.
    static bool CheckSubAdmin(const QString& userName, const QString& password, const QString& schema);

    static bool GetAuthorizedUser(QString& userName, QString& password);
    static bool GetAuthorizedSubUser(QString& userName, QString& password);

    // The name of a new, unopened connection to the database "mysql" with
    // an authorized account (the caller removes it); empty when there is none.
    static QString GetConnection(bool root);

private:
    static bool grantTest(const QString& userName, const QString& password, const QString& schemaText);
};

} // namespace orvik
