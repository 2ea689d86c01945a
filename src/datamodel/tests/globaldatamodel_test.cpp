// The meta model of the maker-wide key/value entities.
#include "datamodel/globalgruppe.h"
#include "datamodel/zeqglobaldatamodelmeta.h"

#include <gtest/gtest.h>

namespace orvik::test {

namespace {

// Builds the meta model, compares its tables, columns and associations with fixed expectations,
// and then links a small tree of groups and values in memory. No database is involved. The model
// has to be created first, because the lookups and MetaType() of the entities refer to it, and it
// is freed last, after which the lookup returns null.
TEST(ZeqGlobalDataModel, TablesColumnsAndAssociations)
{
    CreateZeqGlobalDataModel();
    const TZeqGlobalDataModelModel* m = ZeqGlobalDataModel();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Name(), QStringLiteral("ZeqGlobalDataModel"));
    EXPECT_EQ(m->Tables(), (QStringList{QStringLiteral("gruppe"), QStringLiteral("gruppe_wert")}));
    struct Col { const char* type; const char* attr; const char* column; const char* sql; bool nullable; };
    // GruppeGUID occurs in both types with different rules: a group may stand without a parent,
    // but a value must belong to a group.
    const Col cols[] = {{"Gruppe", "GUID", "guid", "binary(16) NOT NULL", false},
                        {"Gruppe", "Schulnummer", "schulnummer", "VARCHAR(20) NOT NULL", false},
                        {"Gruppe", "GruppeGUID", "gruppe_guid", "binary(16) NULL", true},
                        {"Wert", "GruppeGUID", "gruppe_guid", "binary(16) NOT NULL", false},
                        {"Wert", "WertString", "wert_string", "longtext NULL", true},
                        {"Wert", "WertBlob", "wert_blob", "longblob NULL", true}};
    for (const Col& c : cols) {
        const TZeqMetaType* t = m->MetaType(QString::fromLatin1(c.type));
        // A fatal assertion is needed for both pointers, since the lines after them dereference
        // the result.
        ASSERT_NE(t, nullptr);
        const TZeqMetaColumn* col = t->Column(QString::fromLatin1(c.attr));
        ASSERT_NE(col, nullptr) << c.attr;
        EXPECT_EQ(col->Column, QString::fromLatin1(c.column));
        EXPECT_EQ(col->SqlType, QString::fromLatin1(c.sql));
        EXPECT_EQ(col->Nullable, c.nullable) << c.attr;
    }
    EXPECT_EQ(m->MetaType(QStringLiteral("Wert"))->Columns.size(), 8);
    // The size is asserted because the next lines access entries 0 and 1 directly.
    ASSERT_EQ(m->Associations().size(), 2);
    EXPECT_EQ(m->Associations()[0].Name, QStringLiteral("Gruppe.Gruppen"));
    EXPECT_EQ(m->Associations()[0].InverseName, QStringLiteral("Gruppe.GruppeParent"));
    EXPECT_EQ(m->Associations()[1].InverseName, QStringLiteral("Wert.Gruppe"));
    EXPECT_TRUE(m->Associations()[1].CascadeDelete && m->Associations()[1].CascadeSave);

    TGlobalGruppe root;
    EXPECT_EQ(root.MetaType(), m->MetaType(QStringLiteral("Gruppe")));
    EXPECT_EQ(root.GUID().size(), 16);
    // The parent takes the new group over and hands back a plain pointer, so kind and wert are
    // valid only as long as root lives.
    TGlobalGruppe* kind = root.AddGruppe(std::make_unique<TGlobalGruppe>());
    TWert* wert = kind->AddWert(std::make_unique<TWert>());
    EXPECT_EQ(kind->GruppeParent(), &root);
    // Adding a child sets both the object link and the key column, so the two agree without a
    // save.
    EXPECT_EQ(kind->GruppeGUID(), root.GUID());
    EXPECT_EQ(wert->Gruppe(), kind);
    EXPECT_TRUE(root.GruppeGUID().isNull());
    wert->SetName(QString());
    EXPECT_FALSE(wert->IsChanged(QStringLiteral("Name"))) << "an equal value records no change";
    wert->SetWertInteger(5);
    EXPECT_TRUE(wert->IsChanged(QStringLiteral("WertInteger")));

    // From here on m must not be used any more.
    FreeZeqGlobalDataModel();
    EXPECT_EQ(ZeqGlobalDataModel(), nullptr);
}

} // namespace

} // namespace orvik::test
