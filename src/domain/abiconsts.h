#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace orvik {

// Maps the published enumeration member names to their ordinals and German
// descriptions, for named parameters in SQL.
class TAbiConsts
{
public:
    TAbiConsts() = default;

    // Appends names[i], i, desc[i] (empty when desc is shorter) for every ordinal.
    void addEnum(const QStringList& names, const QStringList& desc);

    int getCount() const { return int(idList.size()); }
    QString getID(int index) const { return idList.at(index); }
    int getCode(int index) const { return codeList.at(index); }
    QString getDesc(int index) const { return descList.at(index); }
    // first entry whose name equals id regardless of case; -1 when none
    int getIndexOf(const QString& id) const;
    // throws Exception "Konstante <id> wurde nicht deklariert."
    int getCodeFor(const QString& id) const;

private:
    QStringList idList;
    QList<int> codeList;
    QStringList descList;
};

// The one table of the program, with every registered enumeration.
const TAbiConsts& AbiConsts();

} // namespace orvik
