#pragma once

#include "datamodel/ibanmetrics.h"

namespace orvik {

// Splits, checks and builds IBANs (ISO 13616 check digits, ISO 7064
// mod 97-10). Problems are reported through ErrorCode only.
class TIBAN {
public:
    TIBAN();

    void SetIBAN(const QString& value);
    // Built from country, bank code and account.
    QString GetIBAN();
    void SetLand(const QString& value);
    QString GetLand();
    QString BankAccount() const { return FAccountID; }
    void SetBankAccount(const QString& v) { FAccountID = v; }
    QString BankCode() const { return FBankCode; }
    void SetBankCode(const QString& v) { FBankCode = v; }
    const TIBANMetrics& Metrics() const { return FMetrics; }
    int ErrorCode() const { return FLastError; }

    // The whole IBAN: the country's length and the check over every character.
    bool GetValid();
    QString GetBankCodeFromIBAN();
    QString GetAccountNumberFromIBAN();

    // 5-34 characters of 0-9 and A-Z whose rearranged number is 1 mod 97.
    static bool checkIban(const QString& text);
    // The same through the mod 97 table, with error codes.
    bool IsIBAN(const QString& text);

private:
    QString countryDigits(const QString& country);
    int mod97(const QString& text);

    QString FIBAN;
    QString FCountry;
    QString FBankCode;
    QString FAccountID;
    TIBANMetrics FMetrics;
    int FLastError = 0;
};

} // namespace orvik
