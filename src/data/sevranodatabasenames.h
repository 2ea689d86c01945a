#pragma once

#include "data/mysqldbtoolssevrano.h"

namespace orvik {

class tSevranoInfoData;

// The program's database names as the installation data forms them (read
// at each call, so a changed school number is followed).
class TSevranoInfoDatabaseNames : public SevranoDatabaseNames {
public:
    explicit TSevranoInfoDatabaseNames(tSevranoInfoData& info) : m_info(info) {}

    QString jahrgangDBName(int jahrgang) const override;
    QString baseDataDBName() const override;
    QString ablageDBName() const override;

private:
    tSevranoInfoData& m_info;
};

} // namespace orvik
