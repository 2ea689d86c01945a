#pragma once

#include <QString>

namespace orvik {

// Layout of an IBAN of one country; positions are 1-based.
struct TIBANMetrics {
    int nLenIBAN = 0;
    int nStartBLZ = 0;
    int nLenBLZ = 0;
    int nStartKTO = 0;
    int nLenKTO = 0;
    int nStartChk = 0;
    int nLenChk = 0;
    QString nMask;
    int nErrorCode = 0;
};

// The layout of the country code; an unlisted code gives a zero record
// with nErrorCode -190.
TIBANMetrics GetIBANMetrics(const QString& country);

} // namespace orvik
