#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class QSettings;

namespace orvik {

// The program's "registry": a per-user settings file (the file that
// TUserRegistry uses, below the user's configuration folder) and its
// machine-wide counterpart (the system scope of the same settings, read
// only). Keys are paths below the per-user key (TUserRegistry::Key(),
// replaced by "/RegKey:"); subkeys are joined with "\" or "/". Reads never
// fall back from one file to the other.
class RegistryStore {
public:
    RegistryStore();
    ~RegistryStore();
    RegistryStore(const RegistryStore&) = delete;
    RegistryStore& operator=(const RegistryStore&) = delete;

    // The full path of a subkey below the per-user key ("" = the key itself).
    static QString path(const QString& subKey);

    // A key exists when it holds a value or a subkey with values.
    bool userKeyExists(const QString& subKey) const;
    bool machineKeyExists(const QString& subKey) const;

    // Copies every value below the machine-wide key into the per-user key;
    // the number of values copied.
    int copyMachineKey(const QString& subKey = {});

    bool valueExists(const QString& subKey, const QString& name) const;
    // Null when missing.
    QVariant read(const QString& subKey, const QString& name) const;
    // Throws ESettingsError when the value cannot be written.
    void write(const QString& subKey, const QString& name, const QVariant& value);

    // Reads a whole number; throws ESettingsError when the value is not one.
    int readInteger(const QString& subKey, const QString& name) const;

    QString userFileName() const;
    QString machineFileName() const;

private:
    void syncUser();

    std::unique_ptr<QSettings> m_user;
    std::unique_ptr<QSettings> m_machine;
};

} // namespace orvik
