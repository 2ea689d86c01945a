#pragma once

#include "datamodel/modelerrors.h"

#include <QStringList>

namespace orvik {

class ECantConvertIsIBAN : public EModelError {
public:
    using EModelError::EModelError;
};

class EIBANError : public EModelError {
public:
    using EModelError::EModelError;
};

class EBLZFileNotFound : public EModelError {
public:
    using EModelError::EModelError;
};

enum TBankSearchArt { bsaBLZ, bsaBIC };

// Bank codes of the Bundesbank's file: recognises bank code and account in
// a free-text bank connection and builds the German IBAN.
class TKolViSIBAN {
public:
    // Loads the file found by BLZFile for the program's arguments and folder;
    // raises EBLZFileNotFound.
    TKolViSIBAN(const QStringList& arguments, const QString& programDir);
    // The same for this program.
    TKolViSIBAN();

    // "BLZ_20150309.txt" in the program's folder, or the file after "/blz".
    static QString BLZFile(const QStringList& arguments, const QString& programDir);

    bool Autoscan(const QString& bankverbindung, bool split);
    bool CheckIBAN(const QString& text, bool split);
    bool CheckBIC(const QString& text, bool split);
    int FillBankenListe(QStringList& bankenliste, const QStringList& nummern, const QString& searchValue, TBankSearchArt art);
    // Digits collected into numbers (blanks inside skipped); numbers of up
    // to ten digits are taken.
    static int ConvertStrToNumbers(const QString& value, QStringList& numbers);
    static QString BankToIBAN(const QString& blz, const QString& konto);

    QString BLZ() const { return fBLZ; }
    void SetBLZ(const QString& v);
    QString Kontonummer() const { return fKontonummer; }
    void SetKontonummer(const QString& v);
    QString IBAN();
    void SetIBAN(const QString& v);
    QString BIC() const;
    const QStringList& NummernListe() const { return fNummern; }
    const QStringList& BankenListe() const { return fBankenListe; }
    QString File() const { return fBLZFile; }

private:
    void load();
    int search(QStringList& result, const QString& value, TBankSearchArt art, bool& foundBefore);

    QString fBLZFile;
    QStringList fBLZListe;
    QStringList fNummern;
    QStringList fBankenListe;
    QString fKontonummer;
    QString fBLZ;
    QString fIBAN;
    bool fIBANGesetzt = false;
};

// The one shared instance, made at first use; a failed creation is tried
// again at the next call.
TKolViSIBAN& GetKolViSIBAN();

} // namespace orvik
