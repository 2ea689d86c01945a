#pragma once

#include <QString>

namespace orvik {

// One field of the report filter's catalogue: where its value comes from
// in the filter's joins and the names a clause may use for it.
struct TTempFieldDef {
    const char* srcTab;      // source table
    const char* Prefix;      // table alias in the SQL
    const char* srcFld;      // column; a leading "_" marks a formula
    const char* srcAlias;    // column that replaces srcFld when not empty
    const char* KolViSAlias; // field name
    const char* KolViSAlias2; // second field name
    const char* SiBankAlias; // column name of the SIBANK export
    int bWhereJoin;          // 1: FindJoinClause produces its join
    const char* strWhere;    // extra condition, the alias as its argument
};

// The fixed catalogue.
const TTempFieldDef* FilterFelder();
int FilterFelderAnzahl();

// The record whose name (either one, without regard to case) is the given
// one, among those with the join flag when asked; nullptr for an empty or
// unknown name.
const TTempFieldDef* FindFilterFeld(const QString& feldname, bool nurMitJoin = false);

} // namespace orvik
