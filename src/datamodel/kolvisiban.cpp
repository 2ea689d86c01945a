/*
 * Recognises bank and account numbers in text with the help of a bank table and derives the IBAN
 * from them. Construction chooses the table file and loads all its lines, which the searches then
 * scan. Autoscan clears the former results, splits the text and lets FillBankenListe tell the bank
 * number from the account number. IBAN() builds its value from these two on demand and keeps it
 * until a setter or a new scan resets the flag. Recognition failures are mostly reported as
 * EIBANError, not as false.
 */
#include "datamodel/kolvisiban.h"

#include "datamodel/iban.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <memory>

namespace orvik {

namespace {

// Drops separators, so "100 200 30" becomes "10020030".
QString nurZiffern(const QString& s)
{
    QString out;
    for (QChar c : s)
        if (c.isDigit())
            out += c;
    return out;
}

constexpr int kMaxKontoStellen = 10;

} // namespace

TKolViSIBAN::TKolViSIBAN(const QStringList& arguments, const QString& programDir) : fBLZFile(BLZFile(arguments, programDir)) { load(); }

// The QCoreApplication object must exist by now, since it supplies the arguments and the
// directory.
TKolViSIBAN::TKolViSIBAN() : TKolViSIBAN(QCoreApplication::arguments(), QCoreApplication::applicationDirPath()) {}

QString TKolViSIBAN::BLZFile(const QStringList& arguments, const QString& programDir)
{
    const QDir dir(programDir);
    if (arguments.size() >= 2) {
        // Stopping one short of the end guarantees a name after the switch; a trailing /blz is
        // ignored.
        for (qsizetype i = 0; i + 1 < arguments.size(); ++i) {
            if (arguments[i].compare(QLatin1String("/blz"), Qt::CaseInsensitive) != 0)
                continue;
            const QString name = arguments[i + 1];
            // The name is tried as given, then below the program directory. If neither exists, a
            // later /blz can still win before the default applies.
            if (QFileInfo::exists(name))
                return name;
            if (QFileInfo::exists(dir.filePath(name)))
                return dir.filePath(name);
        }
    }
    // Returned without an existence check; load throws if it cannot be opened.
    return dir.filePath(QStringLiteral("BLZ_20150309.txt"));
}

void TKolViSIBAN::load()
{
    QFile f(fBLZFile);
    if (!f.open(QIODevice::ReadOnly))
        throw EBLZFileNotFound(QStringLiteral("Datei mit den Bankleitzahlen nicht gefunden: \"%1\"").arg(fBLZFile));
    QTextStream in(&f);
    // Latin-1 turns each byte into one character, which keeps the fixed columns read by search and
    // BIC aligned.
    in.setEncoding(QStringConverter::Latin1);
    while (!in.atEnd())
        fBLZListe << in.readLine();
}

int TKolViSIBAN::ConvertStrToNumbers(const QString& value, QStringList& numbers)
{
    numbers.clear();
    QString current;
    const auto ende = [&] {
        if (!current.isEmpty() && current.size() <= kMaxKontoStellen) {
            numbers << current;
            current.clear();
        }
    };
    // A space does not end a number but other non-digits do: "100 200 30 / 12345" gives "10020030"
    // and "12345".
    for (QChar c : value) {
        if (c.isDigit() && c.unicode() < 128)
            current += c;
        else if (c != QLatin1Char(' '))
            ende();
    }
    ende();
    return int(numbers.size());
}

int TKolViSIBAN::search(QStringList& result, const QString& value, TBankSearchArt art, bool& foundBefore)
{
    for (const QString& line : fBLZListe) {
        // The bank number is in the first 8 characters of a line, the BIC in the 11 from position
        // 139.
        const bool match = art == bsaBLZ ? line.left(8) == value : line.mid(139, 11) == value;
        if (!match)
            continue;
        // foundBefore changes only after the loop, so several lines may match one value. A match
        // for a further value, once a bank is found, is ambiguous and throws.
        if (foundBefore)
            throw EIBANError(art == bsaBLZ ? QStringLiteral("Keine eindeutige Erkennung der BLZ möglich.")
                                           : QStringLiteral("Keine eindeutige Erkennung der BIC möglich."));
        // The first bank number found is kept in the object, whichever result list the caller
        // passed.
        if (art == bsaBLZ && fBLZ.isEmpty())
            fBLZ = line.left(8);
        if (!result.contains(line))
            result << line;
    }
    const qsizetype before = result.size();
    foundBefore = !result.isEmpty();
    return int(before);
}

int TKolViSIBAN::FillBankenListe(QStringList& bankenliste, const QStringList& nummern, const QString& searchValue, TBankSearchArt art)
{
    bool foundBefore = false;
    // A search value is looked up alone and nummern is ignored.
    if (!searchValue.isEmpty()) {
        search(bankenliste, searchValue, art, foundBefore);
    } else {
        QString konto;
        for (const QString& n : nummern) {
            const qsizetype vorher = bankenliste.size();
            search(bankenliste, n, art, foundBefore);
            // A number that adds no bank line is taken for the account number. If "10020030" is in
            // the table and "12345" is not, the latter becomes the account; a second unknown
            // number throws.
            if (bankenliste.size() == vorher) {
                if (!konto.isEmpty())
                    throw EIBANError(QStringLiteral("Keine eindeutige Erkennung einer Kontonummer möglich."));
                konto = n;
            }
        }
        if (!konto.isEmpty() && !bankenliste.isEmpty())
            fKontonummer = konto;
    }
    // Because an empty result throws, a normal return is greater than 0.
    if (bankenliste.isEmpty())
        throw EIBANError(QStringLiteral("Keine BLZ erkannt."));
    return int(bankenliste.size());
}

bool TKolViSIBAN::Autoscan(const QString& bankverbindung, bool split)
{
    // Resetting first keeps results of an earlier scan from surviving when this one throws.
    fNummern.clear();
    fBankenListe.clear();
    fKontonummer.clear();
    fBLZ.clear();
    fIBAN.clear();
    fIBANGesetzt = false;
    if (bankverbindung.isEmpty())
        return false;
    if (split) {
        ConvertStrToNumbers(bankverbindung, fNummern);
        return FillBankenListe(fBankenListe, fNummern, {}, bsaBLZ) > 0;
    }
    // Unsplit text is one bank number made of all its digits, so no account number is set.
    return FillBankenListe(fBankenListe, fNummern, nurZiffern(bankverbindung), bsaBLZ) > 0;
}

bool TKolViSIBAN::CheckIBAN(const QString& text, bool split)
{
    if (!split)
        return TIBAN::checkIban(text);
    QStringList numbers;
    ConvertStrToNumbers(text, numbers);
    for (const QString& n : numbers)
        if (TIBAN::checkIban(n))
            return true;
    return false;
}

bool TKolViSIBAN::CheckBIC(const QString& text, bool split)
{
    // A local list leaves the banks found by Autoscan, and so BIC(), untouched.
    QStringList banken;
    if (!split)
        return FillBankenListe(banken, {}, text, bsaBIC) > 0;
    QStringList numbers;
    ConvertStrToNumbers(text, numbers);
    for (const QString& n : numbers) {
        banken.clear();
        try {
            if (FillBankenListe(banken, {}, n, bsaBIC) > 0)
                return true;
        } catch (const EIBANError&) {
            // not a bank code: the next number of the text is tried
        }
    }
    throw EIBANError(QStringLiteral("Keine BLZ erkannt."));
}

QString TKolViSIBAN::BankToIBAN(const QString& blz, const QString& konto)
{
    TIBAN iban;
    iban.SetBankCode(blz);
    iban.SetBankAccount(konto);
    iban.SetLand(QStringLiteral("DE"));
    return iban.GetIBAN();
}

void TKolViSIBAN::SetBLZ(const QString& v)
{
    fBLZ = nurZiffern(v);
    // Makes the next IBAN() call rebuild the value from the new number.
    fIBANGesetzt = false;
}

void TKolViSIBAN::SetKontonummer(const QString& v)
{
    fKontonummer = nurZiffern(v);
    fIBANGesetzt = false;
}

void TKolViSIBAN::SetIBAN(const QString& v)
{
    const bool ok = CheckIBAN(v, false);
    // Throws before a field changes, so the former IBAN survives invalid text. Empty text is let
    // through.
    if (!ok && !v.isEmpty())
        throw EIBANError(QStringLiteral("IBAN %1 ungültig").arg(v));
    fIBAN = v;
    fIBANGesetzt = ok;
}

QString TKolViSIBAN::IBAN()
{
    // Needs both numbers; the flag avoids rebuilding on later calls.
    if (!fIBANGesetzt && !fBLZ.isEmpty() && !fKontonummer.isEmpty()) {
        fIBAN = BankToIBAN(fBLZ, fKontonummer);
        fIBANGesetzt = true;
    }
    return fIBAN;
}

// Taken from the first bank line of the last Autoscan, empty when there is none.
QString TKolViSIBAN::BIC() const { return fBankenListe.isEmpty() ? QString() : fBankenListe.first().mid(139, 11); }

TKolViSIBAN& GetKolViSIBAN()
{
    static std::unique_ptr<TKolViSIBAN> instance;
    // The table is read at the first call. If the constructor throws, instance stays empty and the
    // next call tries again.
    if (!instance)
        instance = std::make_unique<TKolViSIBAN>();
    return *instance;
}

} // namespace orvik
