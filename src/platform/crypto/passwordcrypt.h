#pragma once

#include <QByteArray>
#include <QString>

namespace orvik {

// Reversible encryption of stored passwords: Blowfish CFB-8 under the
// password passphrase, then Base64 twice. The empty text stays empty, and
// a stored form that is not valid Base64 decrypts to the empty text.
QString EncryptString(const QString& text);
QString DecryptString(const QString& stored);
QString EncryptString(const QString& text, const QString& passphrase);
QString DecryptString(const QString& stored, const QString& passphrase);

// The 8-bit cores on Windows-ANSI text.
QByteArray EncryptAnsiString(const QByteArray& ansi, const QString& passphrase);
QByteArray DecryptAnsiString(const QByteArray& stored, const QString& passphrase);

// Password of a per-school account, built at run time: the stored form of
// a + b + c + the derive constant.
QString DerivePassword(const QString& a, const QString& b, const QString& c);

} // namespace orvik
