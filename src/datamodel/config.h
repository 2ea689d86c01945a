#pragma once

#include "datamodel/configcontainer.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace orvik {

// Typed settings of table konfig, general (Mitarbeiter 0) or of one user,
// with a cache. Runs on the model's connection.
class tConfig {
public:
    // Raises "Keine Datenbankverbindung" when the model's connection cannot be opened.
    tConfig();

    // Opens the model's connection when it is closed; when that fails, warns
    // "Fehler beim verbinden mit der Datenbank." and answers false.
    bool CheckConnection();

    int Mitarbeiter() const { return fMitarbeiter; }
    void SetMitarbeiter(int v) { fMitarbeiter = v; }
    QString Eigenschaft() const { return fEigenschaft; }
    QString DBWert() const { return fDBWert; }
    QString DBWertLong() const { return fDBWertLong; }

    bool Read(const QString& key, bool def);
    QString Read(const QString& key, const QString& def);
    QString Read(const QString& key, const char* def) { return Read(key, QString::fromUtf8(def)); }
    int Read(const QString& key, int def);
    double Read(const QString& key, double def);
    QDateTime ReadDate(const QString& key, const QDateTime& def);

    bool GetAsBoolean(const QString& key);
    int GetAsInteger(const QString& key);
    double GetAsFloat(const QString& key);
    QString GetAsString(const QString& key);
    QDateTime GetDateTime(const QString& key);
    // A new stream (owned by the caller), or none when not found.
    std::unique_ptr<QByteArray> GetAsStream(const QString& key);
    QStringList GetAsStringList(const QString& key);

    void SetAsBoolean(const QString& key, bool value);
    void SetAsInteger(const QString& key, int value);
    void SetAsFloat(const QString& key, double value);
    void SetAsString(const QString& key, const QString& value);
    void SetDateTime(const QString& key, const QDateTime& value);
    void SetAsStream(const QString& key, const QByteArray& value);
    void SetAsStringList(const QString& key, const QStringList& value);

    bool Find(const QString& key);
    bool FindinContainer(const QString& key, tConfigContainerData*& data);
    // Deletes the row and drops the cached value.
    bool Delete(const QString& key);

    // Typed views of a text.
    static bool TextAsBoolean(const QString& text);
    static int TextAsInteger(const QString& text);
    static double TextAsFloat(const QString& text);
    static QDateTime TextAsDateTime(const QString& text);
    static QString FloatAsText(double v);
    static QString DateTimeAsText(const QDateTime& v);

    // Where the warning of a lost connection goes (default: the log).
    static void SetWarningHandler(std::function<void(const QString&)> handler);

private:
    tConfigContainerData* entry(const QString& key);
    void setText(const QString& key, const QString& typedText, const QString& dbText, bool changed);
    void saveRow();

    int fMitarbeiter = 0;
    QString fEigenschaft;
    QString fDBWert;
    QString fDBWertLong;
    tConfigContainer fContainer;
};

// The shared settings objects (made on first use, freed by FreeConfigs).
tConfig* GetConfig();
tConfig* GetConfigMitarbeiter(int id);
// Raises "Rollen-Einstellungen können nicht geladen werden" when it would be
// made for the role 999.
tConfig* GetConfigRolle(int id);
void FreeConfigs();

} // namespace orvik
