/*
 * Manages users, roles and rights on a database connection of its own, together with the login
 * against them. Connect comes first: it clones the given connection, binds the datasets to it,
 * fills in missing passwords, opens the datasets and starts the login. The login reaches
 * CheckLoginCredentials and ChangePassword through callbacks in the shared login model, and
 * m_lastCheckedUser carries the user from one to the other. After a successful login,
 * RefreshRechte hands the user's rights and the catalogue of protected elements to the shared
 * rights object. The UpdateRechte overloads maintain that catalogue in recht_item.
 */
#include "data/dmrecht.h"

#include "data/loginsevrano.h"
#include "data/passwordhash.h"
#include "data/zeqrechte.h"
#include "platform/crypto/passwordcrypt.h"
#include "platform/dataset/boundquery.h"
#include "platform/dataset/sqldataset.h"
#include "platform/dataset/transaction.h"
#include "platform/db/dbconnection.h"
#include "platform/db/dberror.h"

#include <QDateTime>
#include <QVariant>

#include <algorithm>
#include <iterator>
#include <vector>
#include <QSqlError>
#include <QSqlQuery>

namespace orvik {

namespace {

TdmRecht* gRecht = nullptr;
// Gives each instance a connection name of its own, as Qt identifies connections by name across
// the whole program.
int gConnCounter = 0;

std::unique_ptr<SqlDataset> table(const QString& name)
{
    auto t = std::make_unique<SqlDataset>();
    t->setTable(name, QStringLiteral("id"));
    return t;
}

std::unique_ptr<SqlDataset> query(const QString& sql)
{
    auto q = std::make_unique<SqlDataset>();
    q->setSql(sql);
    return q;
}

} // namespace

const QString TdmRecht::DefaultInitialPasswort = QStringLiteral("sevrano");

TdmRecht* dmRecht()
{
    return gRecht;
}

// Stores the pointer without taking ownership; the destructor of the instance clears it again.
void SetdmRecht(TdmRecht* dm)
{
    gRecht = dm;
}

// Builds the datasets without a connection, which Connect supplies later. The DISTINCT in the
// m_alleRechte query makes a right granted through two roles of one user appear once; rights
// granted directly in benutzer_recht aren't part of it.
TdmRecht::TdmRecht(NotificationComponent* owner, QObject* parent)
    : TGeneralDM(owner, parent)
    , m_connName(QStringLiteral("conRechteDB_%1").arg(++gConnCounter))
    , m_benutzer(table(QStringLiteral("benutzer")))
    , m_benutzerRolle(table(QStringLiteral("benutzer_rolle")))
    , m_benutzerRecht(table(QStringLiteral("benutzer_recht")))
    , m_rolle(table(QStringLiteral("rolle")))
    , m_rolleRecht(table(QStringLiteral("rolle_recht")))
    , m_recht(table(QStringLiteral("recht")))
    , m_rechtItem(table(QStringLiteral("recht_item")))
    , m_alleRechte(query(QStringLiteral(
          "SELECT DISTINCT br.`benutzer_id`, rr.`recht_id` AS `id`, r.`bezeichnung` AS `Recht` FROM `benutzer_rolle` br "
          "JOIN `rolle_recht` rr ON rr.`rolle_id` = br.`rolle_id` JOIN `recht` r ON r.`id` = rr.`recht_id` "
          "ORDER BY br.`benutzer_id`, rr.`recht_id`")))
    , m_rechteView(query(QStringLiteral("SELECT * FROM `benutzerrechteview` WHERE `Element` = :element")))
    , m_login(std::make_unique<tLoginSevrano>(GetZeqLoginModel()))
{
    // Ties the details to the current user or role, so moving in m_benutzer or m_rolle changes the
    // rows they show.
    m_benutzerRolle->setMaster(m_benutzer.get(), QStringLiteral("id"), QStringLiteral("benutzer_id"));
    m_benutzerRecht->setMaster(m_benutzer.get(), QStringLiteral("id"), QStringLiteral("benutzer_id"));
    m_alleRechte->setMaster(m_benutzer.get(), QStringLiteral("id"), QStringLiteral("benutzer_id"));
    m_rolleRecht->setMaster(m_rolle.get(), QStringLiteral("id"), QStringLiteral("rolle_id"));
    m_benutzerRolle->addLookupField(QStringLiteral("Rolle"), m_rolle.get(), QStringLiteral("id"),
                                    QStringLiteral("bezeichnung"), QStringLiteral("rolle_id"));
    m_benutzerRecht->addLookupField(QStringLiteral("Recht"), m_recht.get(), QStringLiteral("id"),
                                    QStringLiteral("bezeichnung"), QStringLiteral("recht_id"));
    m_rolleRecht->addLookupField(QStringLiteral("Recht"), m_recht.get(), QStringLiteral("id"),
                                 QStringLiteral("bezeichnung"), QStringLiteral("recht_id"));
    m_rechtItem->addLookupField(QStringLiteral("Rechtname"), m_recht.get(), QStringLiteral("id"),
                                QStringLiteral("bezeichnung"), QStringLiteral("recht_id"));
    m_rechtItem->addCalcField(QStringLiteral("TypText"));
    m_rechtItem->onCalcFields = [](Dataset& ds) {
        ds.setValue(QStringLiteral("TypText"), RechtItemTypeText(ds.value(QStringLiteral("type")).toInt()));
    };
    // Connect opens this view with the other datasets, before an element has been chosen, so the
    // parameter needs a value by then. LoadBenutzerRechteView replaces it.
    m_rechteView->setParam(QStringLiteral("element"), QStringLiteral("nix"));

    TZeqLoginModel& state = GetZeqLoginModel();
    // The callbacks capture this and are stored in an object shared beyond this instance, so the
    // destructor has to remove them.
    state.CheckLoginCredentialsFunction = [this](const QString& u, const QString& p) { return CheckLoginCredentials(u, p); };
    state.ChangePasswordFunction = [this](const QString& p) { return ChangePassword(p); };
}

TdmRecht::~TdmRecht()
{
    TZeqLoginModel& state = GetZeqLoginModel();
    state.CheckLoginCredentialsFunction = nullptr;
    state.ChangePasswordFunction = nullptr;
    Disconnect();
    // Another instance may have been registered in the meantime, and its pointer must stay.
    if (gRecht == this)
        gRecht = nullptr;
}

void TdmRecht::SetSchulnummer(const QString& nr)
{
    m_login = std::make_unique<tLoginSevrano>(GetZeqLoginModel(), nr);
}

void TdmRecht::SetLoginPrompt(TZeqLoginPrompt* prompt)
{
    m_login->SetPrompt(prompt);
}

std::vector<SqlDataset*> TdmRecht::allSets() const
{
    // masters before their details and lookup sources before their users
    return {m_recht.get(), m_rolle.get(), m_benutzer.get(), m_benutzerRolle.get(), m_benutzerRecht.get(),
            m_rolleRecht.get(), m_rechtItem.get(), m_alleRechte.get(), m_rechteView.get()};
}

QSqlDatabase TdmRecht::conRechteDB() const
{
    // The second argument keeps Qt from opening the connection on lookup, so the returned handle
    // may be closed; RefreshRechte tests for that.
    return QSqlDatabase::database(m_connName, false);
}

// Returns the result of the login, not that of the connection, whose failure is reported as an
// exception. The datasets stay open even if the login fails, since another attempt needs the user
// table.
TAnmeldeErgebnis TdmRecht::Connect(const QSqlDatabase& baseData)
{
    // The connection name is reused on each call, so datasets still bound to the old connection
    // are closed before it is replaced.
    Disconnect();
    QSqlDatabase db = QSqlDatabase::cloneDatabase(baseData, m_connName);
    QString error;
    if (!DbConnection::open(db, &error))
        throw EDBError(error);
    for (SqlDataset* s : allSets())
        s->setDatabase(db);
    // Runs before the datasets are opened so that they load the passwords just written.
    seedInitialPasswords();
    for (SqlDataset* s : allSets())
        s->open();
    return DoLoginUser();
}

void TdmRecht::Disconnect()
{
    for (SqlDataset* s : allSets()) {
        if (s->isActive())
            s->close();
    }
    if (QSqlDatabase::contains(m_connName)) {
        {
            // The handle lives in a scope of its own because Qt requires connection handles to be
            // gone before removeDatabase is called.
            QSqlDatabase db = QSqlDatabase::database(m_connName, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_connName);
    }
}

// Gives users without a password the hash of m_initialPasswort. CheckLoginCredentials turns down
// an empty stored password, so these users couldn't log in otherwise.
void TdmRecht::seedInitialPasswords()
{
    QSqlDatabase db = conRechteDB();
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT `id` FROM `benutzer` WHERE `passwort` IS NULL OR `passwort` = ''")))
        throw EDBError(q.lastError().databaseText(), q.lastError().nativeErrorCode());
    // The ids are collected first, so no update runs on the connection while rows of the select
    // are still being read.
    QList<qlonglong> ids;
    while (q.next())
        ids.append(q.value(0).toLongLong());
    for (qlonglong id : ids) {
        QSqlQuery u(db);
        u.prepare(QStringLiteral("UPDATE `benutzer` SET `passwort` = ? WHERE `id` = ?"));
        u.addBindValue(PasswordHash::Create(m_initialPasswort));
        u.addBindValue(id);
        if (!u.exec())
            throw EDBError(u.lastError().databaseText(), u.lastError().nativeErrorCode());
    }
}

TAnmeldeErgebnis TdmRecht::DoLoginUser()
{
    const TAnmeldeErgebnis r = m_login->login();
    if (r == TAnmeldeErgebnis::aeAngemeldet)
        RefreshRechte();
    return r;
}

void TdmRecht::DoLogoutUser()
{
    m_login->logout();
    // An empty list withdraws the user's rights; the catalogue of elements stays loaded.
    GetZeqRechte().SetRechte({});
}

// Loads the rights of the logged-in user and then the catalogue. On a closed connection it returns
// early and leaves the rights object as it was.
void TdmRecht::RefreshRechte()
{
    QSqlDatabase db = conRechteDB();
    if (!db.isOpen())
        return;
    QSqlQuery q(db);
    // UNION drops duplicates, so a right held both through a role and directly counts once. The
    // user id is bound twice, once for each half of the query.
    q.prepare(QStringLiteral("SELECT rr.`recht_id` FROM `rolle_recht` rr JOIN `benutzer_rolle` br ON br.`rolle_id` = "
                             "rr.`rolle_id` WHERE br.`benutzer_id` = ? UNION SELECT `recht_id` FROM `benutzer_recht` "
                             "WHERE `benutzer_id` = ?"));
    const int user = GetZeqLoginModel().LoggedInUserID();
    q.addBindValue(user);
    q.addBindValue(user);
    if (!q.exec())
        throw EDBError(q.lastError().databaseText(), q.lastError().nativeErrorCode());
    std::vector<TBenutzerRecht> rechte;
    while (q.next())
        rechte.push_back({q.value(0).toInt()});
    GetZeqRechte().SetRechte(std::move(rechte));

    // The catalogue may have been changed by direct SQL or another program, so it is read again
    // before it is copied.
    m_rechtItem->refresh();
    std::vector<TRechtItem> items;
    items.reserve(size_t(m_rechtItem->recordCount()));
    for (int row = 0; row < m_rechtItem->recordCount(); ++row) {
        m_rechtItem->withRow(row, [&] {
            items.push_back({m_rechtItem->value(QStringLiteral("id")).toInt(),
                             m_rechtItem->value(QStringLiteral("item")).toString(),
                             m_rechtItem->value(QStringLiteral("type")).toInt(),
                             m_rechtItem->value(QStringLiteral("recht_id")).toInt()});
        });
    }
    GetZeqRechte().SetRechtItems(std::move(items));
}

void TdmRecht::RefreshAllTables()
{
    for (SqlDataset* s : allSets()) {
        // A dataset in edit mode is left out, as a refresh would endanger the unsaved entry.
        if (s->isActive() && !s->isEditing())
            s->refresh();
    }
}

// Returns the id of the user if name and password match, and -1 for a closed table, an empty or
// unknown name, a user marked as deleted or a wrong password. The name is compared without regard
// to case.
int TdmRecht::CheckLoginCredentials(const QString& user, const QString& password)
{
    SqlDataset* t = m_benutzer.get();
    if (!t->isActive())
        return -1;
    if (!t->isEditing())
        t->refresh();
    if (user.isEmpty() || !t->locate(QStringLiteral("name"), user, loCaseInsensitive))
        return -1;
    if (t->value(QStringLiteral("deleted")).toInt() != 0)
        return -1;
    const QString stored = t->value(QStringLiteral("passwort")).toString();
    bool ok = false;
    bool upgrade = false;
    if (PasswordHash::IsHash(stored)) {
        ok = PasswordHash::Verify(password, stored);
    } else if (!stored.isEmpty()) {
        // a password stored in the earlier reversible form: accepted once and rehashed
        ok = PasswordHash::Equal(EncryptString(password), stored);
        upgrade = ok;
    }
    if (!ok)
        return -1;
    // The login time and, if needed, the new hash go into the same post, so the record is written
    // once.
    t->edit();
    t->setValue(QStringLiteral("lastlogin"), QDateTime::currentDateTime());
    if (upgrade)
        t->setValue(QStringLiteral("passwort"), PasswordHash::Create(password));
    try {
        t->post();
    } catch (...) {
        // Leaves edit mode again; otherwise the next check would skip the refresh above and work
        // on outdated rows.
        t->cancel();
        throw;
    }
    // Set only after the record has been written, and used by ChangePassword to find the user.
    m_lastCheckedUser = t->value(QStringLiteral("id")).toInt();
    return m_lastCheckedUser;
}

bool TdmRecht::ChangePassword(const QString& newPassword)
{
    SqlDataset* t = m_benutzer.get();
    // Locates the user again because the cursor may have moved since the check and
    // SetBenutzerPasswort writes to whichever row is current.
    if (m_lastCheckedUser <= 0 || !t->locate(QStringLiteral("id"), m_lastCheckedUser))
        throw EDBError(QStringLiteral("Benutzername existiert nicht"));
    SetBenutzerPasswort(newPassword);
    return true;
}

// Works on the current row of m_benutzer, so the caller must have positioned it. If the row is
// already being edited, its other pending changes are posted along with the password.
void TdmRecht::SetBenutzerPasswort(const QString& newPassword)
{
    SqlDataset* t = m_benutzer.get();
    if (!t->isEditing())
        t->edit();
    t->setValue(QStringLiteral("passwort"), PasswordHash::Create(newPassword));
    try {
        t->post();
    } catch (...) {
        t->cancel();
        throw;
    }
}

int TdmRecht::GetParentID(const QString& element)
{
    QSqlQuery q(conRechteDB());
    // BINARY makes the comparison case-sensitive, so "Menu" doesn't match "menu". Among several
    // rows the lowest id wins, and 0 stands for no match.
    q.prepare(QStringLiteral("SELECT `id` FROM `recht_item` WHERE BINARY `item` = ? ORDER BY `id` LIMIT 1"));
    q.addBindValue(element);
    if (!q.exec())
        throw EDBError(q.lastError().databaseText(), q.lastError().nativeErrorCode());
    return q.next() ? q.value(0).toInt() : 0;
}

// Registers one element, then removes incomplete catalogue rows. An empty element or "-" writes
// nothing, but the cleanup and the refresh still take place. Passing false for refresh spares a
// caller the reloading of the rights after each of several calls.
void TdmRecht::UpdateRechte(const QString& parent, const QString& caption, const QString& element, bool visible,
                            bool enabled, int type, bool refresh)
{
    SqlDataset* t = m_rechtItem.get();
    if (!t->isActive())
        return;
    if (!element.isEmpty() && element != QLatin1String("-")) {
        bool found = false;
        for (int row = 0; row < t->recordCount() && !found; ++row) {
            t->withRow(row, [&] { found = t->value(QStringLiteral("item")).toString() == element; });
            // Rows are counted from 0 and record numbers from 1, so a match in row 4 moves the
            // cursor to record 5. The edit that follows then hits the matching row.
            if (found)
                t->setRecNo(row + 1);
        }
        if (found)
            t->edit();
        else
            t->append();
        t->setValue(QStringLiteral("item"), element);
        t->setValue(QStringLiteral("parent"), parent);
        t->setValue(QStringLiteral("caption"), caption);
        t->setValue(QStringLiteral("type"), type);
        t->setValue(QStringLiteral("visible"), visible ? 1 : 0);
        t->setValue(QStringLiteral("enable"), enabled ? 1 : 0);
        t->setValue(QStringLiteral("parent_id"), GetParentID(parent));
        try {
            t->post();
        } catch (...) {
            t->cancel();
            throw;
        }
    }
    QSqlQuery q(conRechteDB());
    if (!q.exec(QStringLiteral("DELETE FROM recht_item WHERE caption IS NULL or lastmodiefied IS NULL;")))
        throw EDBError(q.lastError().databaseText(), q.lastError().nativeErrorCode());
    // The delete bypasses the dataset, which would otherwise still show the removed rows.
    t->refresh();
    if (refresh)
        RefreshRechte();
}

void TdmRecht::UpdateRechte(const QString& element, int type, bool refresh)
{
    // The element serves as its own parent and caption and is marked visible and enabled.
    UpdateRechte(element, element, element, true, true, type, refresh);
}

namespace {

// A catalogue row as far as registration reads and writes it.
struct RechtItemZeile {
    int id = 0;
    QString item;
    // Kept separately because a NULL item also reads as an empty text; the search for an element
    // skips such rows.
    bool itemNull = false;
    QVariant parent, caption, type, visible, enable, parentId;
    bool lastmodifiedNull = false;
};

// NULL equals only NULL, not an empty text or 0. The type of the new value decides how to compare:
// texts as texts, others as whole numbers, so a stored "1" equals 1.
bool gleich(const QVariant& stored, const QVariant& value)
{
    if (stored.isNull() || value.isNull())
        return stored.isNull() == value.isNull();
    if (value.typeId() == QMetaType::QString)
        return stored.toString() == value.toString();
    return stored.toLongLong() == value.toLongLong();
}

// a null text is written as NULL
QVariant text(const QString& s) { return s.isNull() ? QVariant() : QVariant(s); }

// Has to state the same condition as the DELETE in the batch registration, or the rows in memory
// would no longer match the table.
bool verfaellt(const RechtItemZeile& z) { return z.caption.isNull() || z.lastmodifiedNull; }

} // namespace

// Registers many elements with one read of the table and one commit. An empty list returns before
// any cleanup. The rights object isn't reloaded here, so new entries take effect there with the
// next RefreshRechte.
void TdmRecht::UpdateRechte(const QList<TRechtItemEintrag>& eintraege)
{
    SqlDataset* t = m_rechtItem.get();
    if (!t->isActive() || eintraege.isEmpty())
        return;
    QSqlDatabase db = conRechteDB();
    Transaction tx(db);
    // A copy of the table that answers the lookups without a query per element. Its order by id
    // makes the first hit the row with the lowest id, as in GetParentID.
    std::vector<RechtItemZeile> zeilen;
    {
        QSqlQuery q = execBound(db, QStringLiteral("SELECT `id`, `item`, `parent`, `caption`, `type`, `visible`, `enable`, "
                                                   "`parent_id`, `lastmodiefied` IS NULL FROM `recht_item` ORDER BY `id`"));
        while (q.next())
            zeilen.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(1).isNull(), q.value(2), q.value(3), q.value(4), q.value(5),
                              q.value(6), q.value(7), q.value(8).toBool()});
    }
    // One element at a time as the single registration does: the first row of
    // the element takes the new data; a new element's row would be removed
    // again at once (it has no modification time yet), so none is written;
    // after each element the rows without caption or modification time go.
    QSqlQuery update(db);
    update.prepare(QStringLiteral("UPDATE `recht_item` SET `item` = ?, `parent` = ?, `caption` = ?, `type` = ?, "
                                  "`visible` = ?, `enable` = ?, `parent_id` = ? WHERE `id` = ?"));
    bool ersterSchritt = true;
    for (const TRechtItemEintrag& e : eintraege) {
        if (!e.element.isEmpty() && e.element != QLatin1String("-")) {
            auto erste = [&](const QString& item) {
                return std::find_if(zeilen.begin(), zeilen.end(),
                                    [&](const RechtItemZeile& z) { return !z.itemNull && z.item == item; });
            };
            const auto eltern = erste(e.parent);
            const QVariant parentId = eltern == zeilen.end() ? 0 : eltern->id;
            const auto z = erste(e.element);
            if (z != zeilen.end()) {
                // Values and fields must stand in the same order, which is also that of the UPDATE
                // after item. A further column has to be added to the SELECT, the row structure,
                // both arrays and the UPDATE.
                const QVariant werte[] = {text(e.parent), text(e.caption), e.type, e.visible ? 1 : 0, e.enabled ? 1 : 0, parentId};
                QVariant* felder[] = {&z->parent, &z->caption, &z->type, &z->visible, &z->enable, &z->parentId};
                bool geaendert = false;
                for (std::size_t i = 0; i < std::size(werte); ++i)
                    geaendert = geaendert || !gleich(*felder[i], werte[i]);
                // An unchanged row causes no statement, so registering the same elements again
                // writes no updates.
                if (geaendert) {
                    update.addBindValue(e.element);
                    for (const QVariant& v : werte)
                        update.addBindValue(v);
                    // The id fills the last placeholder, after the element and the six values.
                    update.addBindValue(z->id);
                    if (!update.exec())
                        throw EDBError(update.lastError().databaseText(), update.lastError().nativeErrorCode());
                    // The copy must follow the table, since later entries look up their parents
                    // and the expired rows in it.
                    for (std::size_t i = 0; i < std::size(werte); ++i)
                        *felder[i] = werte[i];
                    // the server stamps a changed row
                    z->lastmodifiedNull = false;
                }
            }
        }
        // The delete runs once at the first entry and later only if the copy holds an expired row,
        // for instance after an entry with a null caption has written NULL.
        if (ersterSchritt || std::any_of(zeilen.begin(), zeilen.end(), verfaellt)) {
            execBound(db, QStringLiteral("DELETE FROM `recht_item` WHERE `caption` IS NULL OR `lastmodiefied` IS NULL"));
            zeilen.erase(std::remove_if(zeilen.begin(), zeilen.end(), verfaellt), zeilen.end());
            ersterSchritt = false;
        }
    }
    tx.commit();
    // The updates went past the dataset, so it is read again once they are committed.
    t->refresh();
}

// Shows the rights for one element. The parameter is set first because both refresh and open run
// the query with it.
void TdmRecht::LoadBenutzerRechteView(const QString& element)
{
    m_rechteView->setParam(QStringLiteral("element"), element);
    if (m_rechteView->isActive())
        m_rechteView->refresh();
    else
        m_rechteView->open();
}

} // namespace orvik
