/*
 * Typed settings held as text in a cache in front of table konfig. Getters go through
 * FindinContainer, which answers from the cache or adds an entry and reads its row. Setters
 * compare the new value with the cached one and pass it to setText, which updates the cache first
 * and then writes the row through saveRow. The SQL always uses the object's current user number,
 * while cache keys consist of the setting's name alone. Three shared objects, made on first use,
 * serve the callers at the end.
 */
#include "datamodel/config.h"

#include "datamodel/modelerrors.h"
#include "datamodel/persistencemanager.h"
#include "datamodel/visquery.h"
#include "platform/dataset/transaction.h"
#include "platform/log/logger.h"

#include <QLocale>

namespace orvik {

namespace {

const char* const kDateTimeFormat = "dd.MM.yyyy hh:mm:ss";

std::function<void(const QString&)>& warningHandler()
{
    // One handler for the whole process, shared by all settings objects and created on first use.
    static std::function<void(const QString&)> handler;
    return handler;
}

QSqlDatabase modelDb() { return TPersistenceManager::Instance().Database(); }

} // namespace

void tConfig::SetWarningHandler(std::function<void(const QString&)> handler) { warningHandler() = std::move(handler); }

tConfig::tConfig()
{
    QSqlDatabase db = modelDb();
    if (!db.isOpen() && !db.open())
        throw EModelDatabaseError(QStringLiteral("Keine Datenbankverbindung"));
}

bool tConfig::CheckConnection()
{
    QSqlDatabase db = modelDb();
    if (db.isOpen() || (db.isValid() && db.open()))
        return true;
    const QString text = QStringLiteral("Fehler beim verbinden mit der Datenbank.");
    if (warningHandler())
        warningHandler()(text);
    else
        TLogger(QString::fromLatin1(LoggerNames::ObjectModel)).warn(text);
    return false;
}

bool tConfig::TextAsBoolean(const QString& text)
{
    bool ok = false;
    // A number is tried first and counts as true unless it is zero, so the stored "-1" is true and
    // "0" false. The cached words "True" and "False" fail as numbers and reach the text
    // comparison, where everything but "true" is false.
    const double n = text.trimmed().toDouble(&ok);
    if (ok)
        return n != 0;
    return text.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

int tConfig::TextAsInteger(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    // Text that is not a whole number in range, such as "3.5" or an empty one, counts as 0.
    return ok ? n : 0;
}

double tConfig::TextAsFloat(const QString& text)
{
    bool ok = false;
    // Must use the same locale as FloatAsText: under a German one, 2.5 is kept as "2,5" and read
    // back from that.
    const double v = QLocale().toDouble(text.trimmed(), &ok);
    return ok ? v : 0.0;
}

QDateTime tConfig::TextAsDateTime(const QString& text)
{
    QDateTime dt = QDateTime::fromString(text.trimmed(), QString::fromLatin1(kDateTimeFormat));
    // Text not in the fixed format gets a second chance in the locale's short format. What neither
    // can read becomes 30.12.1899 00:00, the same value GetDateTime gives for a missing key.
    if (!dt.isValid())
        dt = QLocale().toDateTime(text.trimmed(), QLocale::ShortFormat);
    return dt.isValid() ? dt : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

// Keeps 15 significant digits, so the sum 0.1 + 0.2 is stored as 0.3.
QString tConfig::FloatAsText(double v) { return QLocale().toString(v, 'g', 15); }
// Ends at the seconds; 12:00:00.250 reads back as 12:00:00.
QString tConfig::DateTimeAsText(const QDateTime& v) { return v.toString(QString::fromLatin1(kDateTimeFormat)); }

bool tConfig::FindinContainer(const QString& key, tConfigContainerData*& data)
{
    data = fContainer.Find(key);
    if (data)
        return true;
    // The entry is added before the connection check and the query, so data points to an entry
    // even when the answer is false. The Read overloads rely on this when they write their default
    // into it.
    data = fContainer.Add(key);
    if (!CheckConnection())
        return false;
    TVisQuery q(modelDb(), QStringLiteral("select Eigenschaft, Mitarbeiter, WertString, WertLong from konfig "
                                          "where Eigenschaft = :Eigenschaft and Mitarbeiter = :Mitarbeiter"));
    q.SetParamString(QStringLiteral("Eigenschaft"), key);
    q.SetParamInteger(QStringLiteral("Mitarbeiter"), fMitarbeiter);
    q.Open();
    if (q.Eof())
        return false;
    const QString kurz = q.FieldAsString(QStringLiteral("WertString"));
    const QString lang = q.FieldAsString(QStringLiteral("WertLong"));
    // The longer column wins. A value of 80 characters has its first 50 in WertString and all 80
    // in WertLong, so WertLong is taken; for "abc" WertLong is empty and WertString is taken.
    data->data = lang.size() < kurz.size() ? kurz : lang;
    data->loaded = true;
    data->modified = false;
    return true;
}

bool tConfig::Find(const QString& key)
{
    tConfigContainerData* d = nullptr;
    return FindinContainer(key, d);
}

// Never null. The found flag is dropped, so a missing key hands the setters an entry with empty
// text to compare with.
tConfigContainerData* tConfig::entry(const QString& key)
{
    tConfigContainerData* d = nullptr;
    FindinContainer(key, d);
    return d;
}

bool tConfig::Read(const QString& key, bool def)
{
    tConfigContainerData* d = nullptr;
    return FindinContainer(key, d) ? TextAsBoolean(d->data) : def;
}

QString tConfig::Read(const QString& key, const QString& def)
{
    tConfigContainerData* d = nullptr;
    if (FindinContainer(key, d))
        return d->data;
    // The entry now exists, so the next Read takes its text from the cache instead of coming here;
    // storing the default keeps both answers equal. No row is written.
    d->data = def;
    d->loaded = true;
    return def;
}

int tConfig::Read(const QString& key, int def)
{
    tConfigContainerData* d = nullptr;
    if (FindinContainer(key, d))
        return TextAsInteger(d->data);
    // Stored in the form TextAsInteger reads, as the cache holds nothing but text.
    d->data = QString::number(def);
    d->loaded = true;
    return def;
}

double tConfig::Read(const QString& key, double def)
{
    tConfigContainerData* d = nullptr;
    if (FindinContainer(key, d))
        return TextAsFloat(d->data);
    d->data = FloatAsText(def);
    d->loaded = true;
    return def;
}

QDateTime tConfig::ReadDate(const QString& key, const QDateTime& def)
{
    tConfigContainerData* d = nullptr;
    if (FindinContainer(key, d))
        return TextAsDateTime(d->data);
    d->data = DateTimeAsText(def);
    d->loaded = true;
    return def;
}

bool tConfig::GetAsBoolean(const QString& key)
{
    tConfigContainerData* d = nullptr;
    return FindinContainer(key, d) && TextAsBoolean(d->data);
}

int tConfig::GetAsInteger(const QString& key)
{
    tConfigContainerData* d = nullptr;
    return FindinContainer(key, d) ? TextAsInteger(d->data) : 0;
}

double tConfig::GetAsFloat(const QString& key)
{
    tConfigContainerData* d = nullptr;
    return FindinContainer(key, d) ? TextAsFloat(d->data) : 0.0;
}

QString tConfig::GetAsString(const QString& key)
{
    tConfigContainerData* d = nullptr;
    return FindinContainer(key, d) ? d->data : QString();
}

QDateTime tConfig::GetDateTime(const QString& key)
{
    tConfigContainerData* d = nullptr;
    return FindinContainer(key, d) ? TextAsDateTime(d->data) : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

std::unique_ptr<QByteArray> tConfig::GetAsStream(const QString& key)
{
    tConfigContainerData* d = nullptr;
    if (!FindinContainer(key, d))
        return nullptr;
    return std::make_unique<QByteArray>(d->data.toUtf8());
}

QStringList tConfig::GetAsStringList(const QString& key)
{
    const QString s = GetAsString(key);
    // Splitting an empty text would give a list with one empty item, not an empty list.
    return s.isEmpty() ? QStringList() : s.split(QLatin1Char(';'));
}

// Takes two forms of the value, typedText for the cache and dbText for the table, which differ for
// booleans. The cache is updated before the row is written, so a failed write leaves the new value
// cached.
void tConfig::setText(const QString& key, const QString& typedText, const QString& dbText, bool changed)
{
    tConfigContainerData* d = entry(key);
    if (changed) {
        d->data = typedText;
        d->modified = true;
        d->loaded = true;
    }
    // An entry that was never changed needs no write. The modified mark stays set after a change,
    // so when a write has failed, setting the same value again repeats it.
    if (!d->modified)
        return;
    fEigenschaft = key;
    fDBWert = dbText;
    fDBWertLong.clear();
    // A text of 50 characters fits WertString alone; one of 51 puts its first 50 there and all 51
    // into WertLong. FindinContainer depends on the long column holding the full text, not just
    // the rest.
    if (dbText.size() > 50) {
        fDBWert = dbText.left(50);
        fDBWertLong = dbText;
    }
    saveRow();
}

void tConfig::SetAsBoolean(const QString& key, bool value)
{
    // Compared as booleans, not as text: a row read as "-1" already equals true and is not
    // rewritten as changed.
    const bool changed = TextAsBoolean(entry(key)->data) != value;
    setText(key, value ? QStringLiteral("True") : QStringLiteral("False"), value ? QStringLiteral("-1") : QStringLiteral("0"),
            changed);
}

void tConfig::SetAsInteger(const QString& key, int value)
{
    const bool changed = TextAsInteger(entry(key)->data) != value;
    setText(key, QString::number(value), QString::number(value), changed);
}

void tConfig::SetAsFloat(const QString& key, double value)
{
    const bool changed = TextAsFloat(entry(key)->data) != value;
    setText(key, FloatAsText(value), FloatAsText(value), changed);
}

void tConfig::SetAsString(const QString& key, const QString& value)
{
    const bool changed = entry(key)->data != value;
    setText(key, value, value, changed);
}

void tConfig::SetDateTime(const QString& key, const QDateTime& value)
{
    const bool changed = TextAsDateTime(entry(key)->data) != value;
    setText(key, DateTimeAsText(value), DateTimeAsText(value), changed);
}

// The text is stored, not the raw bytes, so bytes that are not valid UTF-8 do not come back
// unchanged from GetAsStream.
void tConfig::SetAsStream(const QString& key, const QByteArray& value) { SetAsString(key, QString::fromUtf8(value)); }

// Items must not contain a semicolon: "a;b" and "c" would read back as three items.
void tConfig::SetAsStringList(const QString& key, const QStringList& value) { SetAsString(key, value.join(QLatin1Char(';'))); }

// One row per key and user: insert or update on the unique key, so that a
// failure reaches the caller instead of being ignored.
void tConfig::saveRow()
{
    // Without a connection the value stays in the cache only, and the caller gets no exception,
    // just the warning.
    if (!CheckConnection())
        return;
    // Runs before the transaction begins, so a refusal leaves nothing open.
    TPersistenceManager::Instance().CheckWritable();
    QSqlDatabase db = modelDb();
    Transaction tx(db);
    TVisQuery q(db, QStringLiteral("INSERT INTO konfig (Eigenschaft, Mitarbeiter, WertString, WertLong) "
                                   "VALUES (:Eigenschaft, :Mitarbeiter, :WertString, :WertLong) "
                                   "ON DUPLICATE KEY UPDATE WertString = VALUES(WertString), WertLong = VALUES(WertLong)"));
    q.SetParamString(QStringLiteral("Eigenschaft"), fEigenschaft);
    q.SetParamInteger(QStringLiteral("Mitarbeiter"), fMitarbeiter);
    q.SetParamString(QStringLiteral("WertString"), fDBWert);
    // For values up to 50 characters setText has cleared the field, which makes it null; an empty
    // text is bound in its place rather than a null one.
    q.SetParamString(QStringLiteral("WertLong"), fDBWertLong.isNull() ? QStringLiteral("") : fDBWertLong);
    q.ExecSQL();
    tx.commit();
}

bool tConfig::Delete(const QString& key)
{
    if (!CheckConnection())
        return false;
    TPersistenceManager::Instance().CheckWritable();
    QSqlDatabase db = modelDb();
    Transaction tx(db);
    TVisQuery q(db, QStringLiteral("Delete from konfig where Eigenschaft = :Eigenschaft and Mitarbeiter = :Mitarbeiter"));
    q.SetParamString(QStringLiteral("Eigenschaft"), key);
    q.SetParamInteger(QStringLiteral("Mitarbeiter"), fMitarbeiter);
    const int n = q.ExecSQL();
    tx.commit();
    // Done after the commit, so a failed delete keeps the cached value. The entry is dropped even
    // when no row was hit, the next lookup asks the table again, and pointers to the entry
    // obtained earlier are no longer valid.
    fContainer.Remove(key);
    return n > 0;
}

namespace {

std::unique_ptr<tConfig>& sharedGeneral()
{
    static std::unique_ptr<tConfig> c;
    return c;
}
std::unique_ptr<tConfig>& sharedUser()
{
    static std::unique_ptr<tConfig> c;
    return c;
}
std::unique_ptr<tConfig>& sharedRole()
{
    static std::unique_ptr<tConfig> c;
    return c;
}

} // namespace

tConfig* GetConfig()
{
    // The slot is filled only after the constructor succeeds; if that raises for want of a
    // connection, the next call tries again.
    if (!sharedGeneral())
        sharedGeneral() = std::make_unique<tConfig>();
    return sharedGeneral().get();
}

tConfig* GetConfigMitarbeiter(int id)
{
    if (!sharedUser())
        sharedUser() = std::make_unique<tConfig>();
    // A negative id means the user already set: after a call with 7, a call with -1 still works on
    // user 7. On a new object that is 0, the general settings.
    if (id >= 0)
        sharedUser()->SetMitarbeiter(id);
    return sharedUser().get();
}

tConfig* GetConfigRolle(int id)
{
    if (!sharedRole()) {
        if (id == 999)
            throw EModelError(QStringLiteral("Rollen-Einstellungen können nicht geladen werden"));
        sharedRole() = std::make_unique<tConfig>();
    }
    if (id == 1)
        sharedRole()->SetMitarbeiter(1);
    return sharedRole().get();
}

void FreeConfigs()
{
    // Pointers handed out by the three functions above are invalid from here on; their next call
    // makes a new object with an empty cache.
    sharedGeneral().reset();
    sharedUser().reset();
    sharedRole().reset();
}

} // namespace orvik
