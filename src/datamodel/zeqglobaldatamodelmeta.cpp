/*
 * Describes the tables gruppe and gruppe_wert and their associations in memory and keeps the
 * description as one program-wide object. CreateZeqGlobalDataModel must run before the first
 * lookup, as ZeqGlobalDataModel() returns null until then and again after the free. Lookups
 * compare names exactly and return pointers into the model, which dangle once it is freed.
 */
#include "datamodel/zeqglobaldatamodelmeta.h"

#include <memory>

namespace orvik {

namespace {
// Returned by reference, so that creating and freeing can replace the pointer held in the static.
std::unique_ptr<TZeqGlobalDataModelModel>& theModel()
{
    static std::unique_ptr<TZeqGlobalDataModelModel> m;
    return m;
}
} // namespace

const TZeqMetaColumn* TZeqMetaType::Column(const QString& attribute) const
{
    for (const TZeqMetaColumn& c : Columns)
        if (c.Attribute == attribute)
            return &c;
    return nullptr;
}

TZeqGlobalDataModelModel::TZeqGlobalDataModelModel()
{
    // The values in each column entry are attribute, column, SQL type, nullable, length and key.
    // GUID is thus not nullable, 16 long and the key.
    m_types << TZeqMetaType{QStringLiteral("Gruppe"), QStringLiteral("gruppe"),
                            {{QStringLiteral("GUID"), QStringLiteral("guid"), QStringLiteral("binary(16) NOT NULL"), false, 16, true},
                             {QStringLiteral("Name"), QStringLiteral("name"), QStringLiteral("Text"), true, 0, false},
                             {QStringLiteral("Schulnummer"), QStringLiteral("schulnummer"), QStringLiteral("VARCHAR(20) NOT NULL"), false, 20, false},
                             {QStringLiteral("GruppeGUID"), QStringLiteral("gruppe_guid"), QStringLiteral("binary(16) NULL"), true, 16, false}}};
    m_types << TZeqMetaType{QStringLiteral("Wert"), QStringLiteral("gruppe_wert"),
                            {{QStringLiteral("GUID"), QStringLiteral("guid"), QStringLiteral("binary(16) NOT NULL"), false, 16, true},
                             {QStringLiteral("GruppeGUID"), QStringLiteral("gruppe_guid"), QStringLiteral("binary(16) NOT NULL"), false, 16, false},
                             {QStringLiteral("Name"), QStringLiteral("name"), QStringLiteral("Text"), true, 0, false},
                             {QStringLiteral("WertInteger"), QStringLiteral("wert_integer"), QStringLiteral("Integer"), true, 0, false},
                             {QStringLiteral("WertDouble"), QStringLiteral("wert_double"), QStringLiteral("double NULL"), true, 0, false},
                             {QStringLiteral("WertString"), QStringLiteral("wert_string"), QStringLiteral("longtext NULL"), true, 0, false},
                             {QStringLiteral("WertDatetime"), QStringLiteral("wert_datetime"), QStringLiteral("datetime NULL"), true, 0, false},
                             {QStringLiteral("WertBlob"), QStringLiteral("wert_blob"), QStringLiteral("longblob NULL"), true, 0, false}}};
    // The group table refers to itself: gruppe_guid names the parent and may be NULL for a group
    // without one. Both cascade flags keep their default of true.
    m_associations << TZeqMetaAssociation{QStringLiteral("Gruppe.Gruppen"), QStringLiteral("Gruppe.GruppeParent"),
                                          QStringLiteral("Gruppe"), QStringLiteral("Gruppe"), QStringLiteral("gruppe_guid")};
    // Here the foreign key is NOT NULL, so a value cannot be stored without its group.
    m_associations << TZeqMetaAssociation{QStringLiteral("Gruppe.Werte"), QStringLiteral("Wert.Gruppe"),
                                          QStringLiteral("Gruppe"), QStringLiteral("Wert"), QStringLiteral("gruppe_guid")};
}

const TZeqMetaType* TZeqGlobalDataModelModel::MetaType(const QString& name) const
{
    for (const TZeqMetaType& t : m_types)
        if (t.Name == name)
            return &t;
    return nullptr;
}

QStringList TZeqGlobalDataModelModel::Tables() const
{
    QStringList out;
    for (const TZeqMetaType& t : m_types)
        out << t.Table;
    return out;
}

void CreateZeqGlobalDataModel()
{
    // A repeated call keeps the existing model, so pointers already handed out stay valid.
    if (!theModel())
        theModel() = std::make_unique<TZeqGlobalDataModelModel>();
}

void FreeZeqGlobalDataModel() { theModel().reset(); }

const TZeqGlobalDataModelModel* ZeqGlobalDataModel() { return theModel().get(); }

} // namespace orvik
