// IBAN checks and the recognition of bank code and account.
#include "datamodel/iban.h"
#include "datamodel/kolvisiban.h"
#include "datamodel/kontakt.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace orvik::test {

namespace {

// Returns the message of the error thrown, or an empty text if there was none. A comparison with
// an expected message thus also fails when nothing is thrown. Errors of other types pass through
// to GoogleTest.
QString fehler(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Exception& e) {
        return e.message();
    }
    return {};
}

TEST(IBAN, BuildsAndChecksByIso7064)
{
    // The account has nine digits and is filled with a leading zero to ten. Country, check digits,
    // bank code and account then give 2 + 2 + 8 + 10 = 22 characters.
    EXPECT_EQ(TKolViSIBAN::BankToIBAN(QStringLiteral("37040044"), QStringLiteral("532013000")), QStringLiteral("DE89370400440532013000"));
    const struct {
        const char* text;
        bool gueltig;
    } cases[] = {
        {"DE89370400440532013000", true}, {"BE68539007547034", true}, {"FR1420041010050500013M02606", true},
        {"PL61109010140000071219812874", true}, {"AT611904300234573201", true}, {"DE88370400440532013000", false},
        {"FR1420041010050500013M02607", false}, {"DE8937040044053201300", false},
    };
    // The three ways to check must agree on each text. The wrong ones have a changed check digit,
    // a changed last digit and a missing digit, so both the checksum and the country's length are
    // put to the test.
    for (const auto& c : cases) {
        TIBAN iban;
        iban.SetIBAN(QString::fromLatin1(c.text));
        EXPECT_EQ(iban.GetValid(), c.gueltig) << c.text;
        EXPECT_EQ(TIBAN::checkIban(QString::fromLatin1(c.text)), c.gueltig) << c.text;
        EXPECT_EQ(iban.IsIBAN(QString::fromLatin1(c.text)), c.gueltig) << c.text;
    }
    // The static check expects the compact form in capitals. Groups separated by blanks and small
    // letters count as invalid, although the digits are right.
    EXPECT_FALSE(TIBAN::checkIban(QStringLiteral("DE89 3704 0044 0532 0130 00")));
    EXPECT_FALSE(TIBAN::checkIban(QStringLiteral("de89370400440532013000")));

    TIBAN land;
    land.SetLand(QStringLiteral("XX"));
    // An unknown country sets an error code and leaves the measures empty. The next valid country
    // clears the code again, and here small letters are accepted.
    EXPECT_EQ(land.ErrorCode(), -190);
    EXPECT_EQ(land.Metrics().nLenIBAN, 0);
    EXPECT_TRUE(land.Metrics().nMask.isEmpty());
    land.SetLand(QStringLiteral("at"));
    EXPECT_EQ(land.ErrorCode(), 0);
    EXPECT_EQ(land.Metrics().nLenIBAN, 20);
    EXPECT_EQ(land.Metrics().nLenKTO, 11);

    TIBAN teile;
    teile.SetIBAN(QStringLiteral("DE89370400440532013000"));
    EXPECT_EQ(teile.GetBankCodeFromIBAN(), QStringLiteral("37040044"));
    // The account comes back with its leading zero, as it stands in the IBAN, not as the nine
    // digits it was built from.
    EXPECT_EQ(teile.GetAccountNumberFromIBAN(), QStringLiteral("0532013000"));
}

// An invented bank-code file in the Bundesbank's columns.
class BankTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The file object is local, so it is closed and its contents are written when SetUp ends,
        // before a test reads the file.
        QFile f(dir.filePath(QStringLiteral("BLZ_20150309.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Each line has the bank code in 8 characters, a field filled up to 131, and then the BIC,
        // which therefore starts after 139 characters. The reader relies on these fixed positions.
        // The first bank is listed twice on purpose.
        for (const auto& [blz, bic] : {std::pair{"37040044", "TESTDEFFXXX"}, {"37040044", "TESTDEFFXXX"}, {"10020030", "BANKDEBBXXX"}})
            f.write((QString::fromLatin1(blz) + QStringLiteral("1Erfundene Bank").leftJustified(131, QLatin1Char(' ')) +
                     QString::fromLatin1(bic) + QStringLiteral("\n"))
                        .toLatin1());
    }
    // Deletes the directory and its files when the fixture is destroyed, so each test starts with
    // a new one.
    QTemporaryDir dir;
};

TEST_F(BankTest, FileBesideTheProgramOrNamedOnTheCommandLine)
{
    EXPECT_EQ(TKolViSIBAN::BLZFile({QStringLiteral("prog")}, dir.path()), dir.filePath(QStringLiteral("BLZ_20150309.txt")));
    QFile::copy(dir.filePath(QStringLiteral("BLZ_20150309.txt")), dir.filePath(QStringLiteral("andere.txt")));
    // The name after /BLZ is looked up in the given directory and takes precedence over the file
    // with the usual name, which is still there.
    EXPECT_EQ(TKolViSIBAN::BLZFile({QStringLiteral("prog"), QStringLiteral("/BLZ"), QStringLiteral("andere.txt")}, dir.path()),
              dir.filePath(QStringLiteral("andere.txt")));
    const QString fehlt = QDir(dir.path()).filePath(QStringLiteral("leer/BLZ_20150309.txt"));
    // The directory was not created, so already the constructor has to fail, and its message names
    // the full path it looked for.
    EXPECT_EQ(fehler([&] { TKolViSIBAN({}, dir.filePath(QStringLiteral("leer"))); }),
              QStringLiteral("Datei mit den Bankleitzahlen nicht gefunden: \"%1\"").arg(fehlt));
}

TEST_F(BankTest, RecognitionOfBankCodeAndAccount)
{
    TKolViSIBAN bank({}, dir.path());
    // The blanks inside the bank code do not split it into three numbers. The code is recognised
    // because it is in the file, and the other number is left as the account.
    ASSERT_TRUE(bank.Autoscan(QStringLiteral("BLZ 370 400 44, Kto 532013000"), true));
    EXPECT_EQ(bank.NummernListe(), (QStringList{QStringLiteral("37040044"), QStringLiteral("532013000")}));
    EXPECT_EQ(bank.Kontonummer(), QStringLiteral("532013000"));
    EXPECT_EQ(bank.IBAN(), QStringLiteral("DE89370400440532013000"));
    EXPECT_EQ(bank.BIC(), QStringLiteral("TESTDEFFXXX"));
    EXPECT_EQ(bank.BankenListe().size(), 1) << "a line listed twice is taken once";

    // The same object is used again, so the second scan must replace the results of the first. The
    // order is reversed too: the account comes before the bank code. 3000000000 is greater than
    // 2147483647, the largest signed 32-bit number.
    ASSERT_TRUE(bank.Autoscan(QStringLiteral("Kto 3000000000 BLZ 10020030"), true));
    EXPECT_EQ(bank.Kontonummer(), QStringLiteral("3000000000")) << "ten-digit accounts above the 32-bit range";

    // Each text leaves something open: two codes that are both in the file, one code with two
    // possible accounts, and a number that is no listed code. The scan must refuse instead of
    // choosing one.
    const struct {
        const char* text;
        const char* meldung;
    } cases[] = {
        {"37040044 / 10020030", "Keine eindeutige Erkennung der BLZ möglich."},
        {"37040044 Kto 1234 oder 5678", "Keine eindeutige Erkennung einer Kontonummer möglich."},
        {"3000000000", "Keine BLZ erkannt."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fehler([&] { bank.Autoscan(QString::fromLatin1(c.text), true); }), QString::fromUtf8(c.meldung)) << c.text;
    // A wrong IBAN raises an error when it is set, where TIBAN above only reports it through
    // GetValid().
    EXPECT_EQ(fehler([&] { bank.SetIBAN(QStringLiteral("DE00123")); }), QStringLiteral("IBAN DE00123 ungültig"));
    EXPECT_TRUE(bank.CheckBIC(QStringLiteral("BANKDEBBXXX"), false));
}

} // namespace

} // namespace orvik::test
