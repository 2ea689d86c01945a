/*
 * Holds one named value of a group, with a separate variant for each possible type. The setters
 * run through change() of the base class, which stores a differing value and records the attribute
 * name as changed. The GUIDs and the group have getters only; the friend class TGlobalGruppe can
 * write them directly.
 */
#pragma once

#include "datamodel/zeqentity.h"

#include <QByteArray>
#include <QDateTime>
#include <QVariant>

namespace orvik {

class TGlobalGruppe;

// One typed value of a group (meta type "Wert", table gruppe_wert); the
// attributes of the other types stay null.
class TWert : public TZeqEntity {
public:
    TWert();
    explicit TWert(const TZeqMetaType* metaType);

    QByteArray GUID() const { return m_guid; }
    QByteArray GruppeGUID() const { return m_gruppeGuid; }
    QString Name() const { return m_name; }
    void SetName(const QString& v) { change(QStringLiteral("Name"), m_name, v); }
    QVariant WertInteger() const { return m_integer; }
    void SetWertInteger(const QVariant& v) { change(QStringLiteral("WertInteger"), m_integer, v); }
    QVariant WertDouble() const { return m_double; }
    void SetWertDouble(const QVariant& v) { change(QStringLiteral("WertDouble"), m_double, v); }
    QVariant WertString() const { return m_string; }
    void SetWertString(const QVariant& v) { change(QStringLiteral("WertString"), m_string, v); }
    QVariant WertDatetime() const { return m_datetime; }
    void SetWertDatetime(const QVariant& v) { change(QStringLiteral("WertDatetime"), m_datetime, v); }
    QVariant WertBlob() const { return m_blob; }
    void SetWertBlob(const QVariant& v) { change(QStringLiteral("WertBlob"), m_blob, v); }
    TGlobalGruppe* Gruppe() const { return m_gruppe; }

private:
    friend class TGlobalGruppe;
    QByteArray m_guid;
    QByteArray m_gruppeGuid;
    QString m_name;
    // Setting one of these does not clear the others, so a caller who switches the type has to
    // null the previous one.
    QVariant m_integer, m_double, m_string, m_datetime, m_blob;
    TGlobalGruppe* m_gruppe = nullptr;
};

} // namespace orvik
