#pragma once

#include "data/generaldm.h"
#include "data/zeqloginmodel.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace orvik {

class SqlDataset;
class TZeqLoginPrompt;
class tLoginSevrano;

// One element to register in the catalogue of rights items.
struct TRechtItemEintrag {
    QString parent;
    QString caption;
    QString element;
    bool visible = true;
    bool enabled = true;
    int type = 0;
};

// Users, roles, rights and the catalogue of rights items in the base-data
// database: the credential check and password change of the login, the
// rights cache of the logged-in user and the registration of elements.
class TdmRecht : public TGeneralDM {
    Q_OBJECT
public:
    // The initial password of the default users when the installation sets none.
    static const QString DefaultInitialPasswort;

    explicit TdmRecht(NotificationComponent* owner = nullptr, QObject* parent = nullptr);
    ~TdmRecht() override;

    // Installation setting: the initial password of the default users
    // (those whose password is not set yet).
    void SetInitialPasswort(const QString& pw) { m_initialPasswort = pw; }
    const QString& InitialPasswort() const { return m_initialPasswort; }
    // Schulnummer shown in the login dialog.
    void SetSchulnummer(const QString& nr);
    // The login dialog (window layer); without one a needed dialog counts
    // as cancelled.
    void SetLoginPrompt(TZeqLoginPrompt* prompt);

    // Copies the connection data, opens the tables, gives the default users
    // without a password their initial one, then logs in.
    TAnmeldeErgebnis Connect(const QSqlDatabase& baseData);
    void Disconnect();
    QSqlDatabase conRechteDB() const;

    TAnmeldeErgebnis DoLoginUser();
    void DoLogoutUser();
    void RefreshRechte();
    void RefreshAllTables();

    // user id, or -1 (unknown or deleted user, wrong password)
    int CheckLoginCredentials(const QString& user, const QString& password);
    // New password for the user of the last successful check.
    bool ChangePassword(const QString& newPassword);
    // New password for the current row of BenutzerTable (administration).
    void SetBenutzerPasswort(const QString& newPassword);

    // Registers one element in the catalogue (common step of all forms of
    // registration): only elements the catalogue already holds keep the
    // new data.
    void UpdateRechte(const QString& parent, const QString& caption, const QString& element, bool visible,
                      bool enabled, int type, bool refresh);
    void UpdateRechte(const QString& element, int type, bool refresh);
    // Registers many elements in one pass and one transaction, leaving the
    // rows that registering them one after the other leaves.
    void UpdateRechte(const QList<TRechtItemEintrag>& eintraege);
    // The id of the catalogue row of that element, 0 when there is none.
    int GetParentID(const QString& element);
    // Reloads the view rows of one element (qryBenutzerRechteView).
    void LoadBenutzerRechteView(const QString& element);

    SqlDataset* BenutzerTable() const { return m_benutzer.get(); }
    SqlDataset* BenutzerRolleTable() const { return m_benutzerRolle.get(); }
    SqlDataset* BenutzerRechtTable() const { return m_benutzerRecht.get(); }
    SqlDataset* RolleTable() const { return m_rolle.get(); }
    SqlDataset* RolleRechtTable() const { return m_rolleRecht.get(); }
    SqlDataset* RechtTable() const { return m_recht.get(); }
    SqlDataset* RechtItemTable() const { return m_rechtItem.get(); }
    SqlDataset* BenutzerAlleRechteQuery() const { return m_alleRechte.get(); }
    SqlDataset* qryBenutzerRechteView() const { return m_rechteView.get(); }
    tLoginSevrano& Login() const { return *m_login; }

private:
    void seedInitialPasswords();
    std::vector<SqlDataset*> allSets() const;

    QString m_connName;
    QString m_initialPasswort = DefaultInitialPasswort;
    int m_lastCheckedUser = 0;
    std::unique_ptr<SqlDataset> m_benutzer, m_benutzerRolle, m_benutzerRecht, m_rolle, m_rolleRecht, m_recht,
        m_rechtItem, m_alleRechte, m_rechteView;
    std::unique_ptr<tLoginSevrano> m_login;
};

// The module of the program (null before the main window makes it).
TdmRecht* dmRecht();
void SetdmRecht(TdmRecht* dm);

} // namespace orvik
