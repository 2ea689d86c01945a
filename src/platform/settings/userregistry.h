#pragma once

#include <QString>
#include <QVariant>

namespace orvik {

// The per-user registry of the program, kept in the user's Qt settings
// file (QSettings::setPath redirects it, e.g. for tests). Values live below
// the per-user key ("Software/Sevrano9" unless replaced); subkeys are
// joined with "/".
class TUserRegistry {
public:
    static QString Key();
    static void SetKey(const QString& key);

    // Null when the value (or its key) is missing; reading creates nothing.
    static QVariant Read(const QString& subKey, const QString& name);
    static void Write(const QString& subKey, const QString& name, const QVariant& value);
};

} // namespace orvik
