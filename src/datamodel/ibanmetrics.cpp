/*
 * Looks up how the IBAN of a country divides into bank code, account and check part.
 * TIBAN::SetLand stores the result, and other TIBAN methods cut and pad by it.
 */
#include "datamodel/ibanmetrics.h"

namespace orvik {

TIBANMetrics GetIBANMetrics(const QString& country)
{
    struct Row {
        const char* land;
        int len, lenBlz, startKto, lenKto, startChk, lenChk;
        const char* mask;
    };
    static const Row rows[] = {
        {"AT", 20, 5, 10, 11, 0, 0, ">ll99 aaaa aaaa aaaa aaaa;0;_"},
        {"BE", 16, 3, 8, 7, 15, 2, ">ll99 aaaa aaaa aaaa;0;_"},
        {"CH", 21, 5, 10, 12, 0, 0, ">ll99 aaaa aaaa aaaa aaaa a;0;_"},
        {"DE", 22, 8, 13, 10, 0, 0, ">ll99 9999 9999 9999 9999 99;0;_"},
        {"DK", 18, 4, 9, 10, 18, 1, ">ll99 aaaa aaaa aaaa aa;0;_"},
        {"FR", 27, 5, 10, 11, 26, 2, ">ll99 aaaa aaaa aaaa aaaa aaaa aaa;0;_"},
        {"LI", 21, 5, 10, 12, 0, 0, ">ll99 aaaa aaaa aaaa aaaa a;0;_"},
        {"LU", 20, 3, 8, 13, 0, 0, ">ll99 aaaa aaaa aaaa aaaa;0;_"},
        {"NL", 18, 4, 9, 10, 0, 0, ">ll99 aaaa aaaa aaaa aa;0;_"},
        {"CZ", 24, 4, 9, 16, 0, 0, ">ll99 aaaa aaaa aaaa aaaa aaaa;0;_"},
        {"PL", 28, 3, 8, 16, 11, 1, ">ll99 aaaa aaaa aaaa aaaa aaaa aa;0;_"},
    };
    TIBANMetrics m;
    for (const Row& r : rows) {
        // The match is exact, so the code must arrive in upper case and without spaces.
        if (country == QLatin1String(r.land)) {
            m.nLenIBAN = r.len;
            // The bank code follows two country letters and two check digits; for DE it fills
            // positions 5 to 12 and the account 13 to 22.
            m.nStartBLZ = 5;
            m.nLenBLZ = r.lenBlz;
            m.nStartKTO = r.startKto;
            m.nLenKTO = r.lenKto;
            m.nStartChk = r.startChk;
            m.nLenChk = r.lenChk;
            m.nMask = QString::fromLatin1(r.mask);
            return m;
        }
    }
    // The lengths stay 0 here, which GetValid and GetBankCodeFromIBAN test for.
    m.nErrorCode = -190;
    return m;
}

} // namespace orvik
