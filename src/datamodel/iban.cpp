/*
 * Builds, checks and splits IBANs with modulo 97 arithmetic on text. SetIBAN or SetLand must come
 * first, since they load the country layout that GetValid, GetIBAN and the two extracting getters
 * read. Calls that can fail clear FLastError at the start, so ErrorCode describes the latest one.
 * The static checkIban needs no object and sets no code.
 */
#include "datamodel/iban.h"

#include <array>

namespace orvik {

namespace {

// A character's position is its value, so digits give 0 to 9 and letters 10 to 35; lower case and
// spaces are not found and give -1.
const QString kZeichen = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");

// (10 * i + j) mod 97 for i = 0..96, j = 0..9.
const std::array<quint8, 970>& tabelle()
{
    static const std::array<quint8, 970> t = [] {
        std::array<quint8, 970> a{};
        // The indices run from 0 to 969 without gaps; entry 98 (i = 9, j = 8) holds 1.
        for (int i = 0; i < 97; ++i)
            for (int j = 0; j < 10; ++j)
                a[std::size_t(10 * i + j)] = quint8((10 * i + j) % 97);
        return a;
    }();
    return t;
}

} // namespace

TIBAN::TIBAN() { tabelle(); }

void TIBAN::SetLand(const QString& value)
{
    FLastError = 0;
    FCountry = value.left(2).toUpper().trimmed();
    FMetrics = GetIBANMetrics(FCountry);
    FLastError = FMetrics.nErrorCode;
}

void TIBAN::SetIBAN(const QString& value)
{
    FLastError = 0;
    FIBAN = value;
    if (value.isEmpty())
        FLastError = -120;
    SetLand(value.left(2));
}

QString TIBAN::GetLand()
{
    FLastError = 0;
    if (!FCountry.isEmpty())
        return FCountry;
    if (!FIBAN.isEmpty())
        return FIBAN.left(2);
    FLastError = -130;
    return {};
}

QString TIBAN::countryDigits(const QString& country)
{
    const QString c = country.trimmed();
    if (c.size() != 2) {
        FLastError = -100;
        return {};
    }
    QString out;
    for (QChar ch : c) {
        if (ch < QLatin1Char('A') || ch > QLatin1Char('Z')) {
            FLastError = -100;
            return {};
        }
        // D and E become 13 and 14, so DE contributes 1314.
        out += QString::number(ch.unicode() - 'A' + 10);
    }
    return out;
}

int TIBAN::mod97(const QString& text)
{
    int value = 0;
    for (QChar ch : text) {
        const int n = int(kZeichen.indexOf(ch));
        if (n < 0) {
            FLastError = -140;
            return -1;
        }
        // A letter stands for two digits and therefore shifts by 100: 5 followed by A becomes 510,
        // remainder 25. Reducing at each step keeps the value below 97, so long numbers cannot
        // overflow an int.
        value = n <= 9 ? (10 * value + n) % 97 : (100 * value + n) % 97;
    }
    return value;
}

bool TIBAN::GetValid()
{
    FLastError = 0;
    if (FMetrics.nLenIBAN == 0 || FIBAN.size() != FMetrics.nLenIBAN) {
        FLastError = -150;
        return false;
    }
    // Every character after the check digits, then country and check digits.
    const QString rearranged = FIBAN.mid(4) + FIBAN.left(4);
    const int r = mod97(rearranged);
    return FLastError == 0 && r == 1;
}

QString TIBAN::GetIBAN()
{
    FLastError = 0;
    const QString account = FAccountID.rightJustified(FMetrics.nLenKTO, QLatin1Char('0'));
    const int r = mod97(FBankCode + account + countryDigits(FCountry) + QStringLiteral("00"));
    // The 00 above holds the place of the check digits; 98 minus the remainder makes the finished
    // number leave 1. A remainder of 95 gives 3, written as 03.
    const int check = 98 - r;
    FIBAN = FCountry + QString::number(check).rightJustified(2, QLatin1Char('0')) + FBankCode + account;
    return FIBAN;
}

QString TIBAN::GetBankCodeFromIBAN()
{
    FLastError = 0;
    if (FIBAN.trimmed().isEmpty() || FMetrics.nLenBLZ == 0) {
        FLastError = -190;
        return {};
    }
    // Layout positions count from 1 and mid counts from 0: for DE, start 5 and length 8 read
    // indices 4 to 11.
    return FIBAN.mid(FMetrics.nStartBLZ - 1, FMetrics.nLenBLZ);
}

QString TIBAN::GetAccountNumberFromIBAN()
{
    FLastError = 0;
    if (FIBAN.trimmed().isEmpty()) {
        FLastError = -180;
        return {};
    }
    return FIBAN.mid(FMetrics.nStartKTO - 1, FMetrics.nLenKTO);
}

bool TIBAN::checkIban(const QString& text)
{
    if (text.size() < 5 || text.size() > 34)
        return false;
    const QString s = text.mid(4) + text.left(4);
    int value = 0;
    for (QChar ch : s) {
        const int n = int(kZeichen.indexOf(ch));
        if (n < 0)
            return false;
        value = n <= 9 ? (10 * value + n) % 97 : (100 * value + n) % 97;
    }
    return value == 1;
}

bool TIBAN::IsIBAN(const QString& text)
{
    FLastError = 0;
    if (text.size() < 5 || text.size() > 34) {
        FLastError = -160;
        return false;
    }
    const auto& t = tabelle();
    const QString s = text.mid(4) + text.left(4);
    int value = 0;
    for (QChar ch : s) {
        const int n = int(kZeichen.indexOf(ch));
        if (n < 0) {
            FLastError = -170;
            return false;
        }
        // A letter takes two lookups, one per digit, because the index may not exceed 969: value 5
        // and A go through t[51] to t[510], which is 25.
        if (n <= 9)
            value = t[std::size_t(10 * value + n)];
        else
            value = t[std::size_t(10 * t[std::size_t(10 * value + n / 10)] + n % 10)];
    }
    return value == 1;
}

} // namespace orvik
