#pragma once

#include <QList>
#include <QString>

namespace orvik {

// The meta model of the maker-wide key/value entities: tables, columns
// and associations. No connection or data context belongs to it.
struct TZeqMetaColumn {
    QString Attribute;
    QString Column;
    QString SqlType;
    bool Nullable = false;
    int Length = 0;
    bool Key = false;
};

struct TZeqMetaType {
    QString Name;
    QString Table;
    QList<TZeqMetaColumn> Columns;
    const TZeqMetaColumn* Column(const QString& attribute) const;
};

struct TZeqMetaAssociation {
    QString Name;        // "Gruppe.Gruppen"
    QString InverseName; // "Gruppe.GruppeParent"
    QString Source;      // meta type of the one side
    QString Target;      // meta type of the many side
    QString ForeignKey;  // column of the many side
    bool CascadeDelete = true;
    bool CascadeSave = true;
};

class TZeqGlobalDataModelModel {
public:
    TZeqGlobalDataModelModel();

    QString Name() const { return QStringLiteral("ZeqGlobalDataModel"); }
    const QList<TZeqMetaType>& MetaTypes() const { return m_types; }
    const QList<TZeqMetaAssociation>& Associations() const { return m_associations; }
    const TZeqMetaType* MetaType(const QString& name) const;
    QStringList Tables() const;

private:
    QList<TZeqMetaType> m_types;
    QList<TZeqMetaAssociation> m_associations;
};

// Made once at program start, freed at its end; null in between otherwise.
void CreateZeqGlobalDataModel();
void FreeZeqGlobalDataModel();
const TZeqGlobalDataModelModel* ZeqGlobalDataModel();

} // namespace orvik
