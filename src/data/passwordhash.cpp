/*
 * Turns passwords into salted PBKDF2 texts and checks passwords against them. A stored text has
 * four parts separated by "$": method, iteration count, salt and hash, the last two in Base64.
 * Create writes this form and parse is its strict counterpart, on which IsHash and Verify both
 * rely. Verify derives again with the stored salt and count, so texts made with different counts
 * can exist side by side.
 */
#include "data/passwordhash.h"

#include "platform/util/exception.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QStringList>

#include <nettle/pbkdf2.h>

namespace orvik {

namespace {

const QString Prefix = QStringLiteral("pbkdf2-sha256");
// The range accepted in a stored text. The upper end bounds how long a single check can take.
constexpr int MinIterations = 1000;
constexpr int MaxIterations = 10000000;

QByteArray derive(const QString& password, const QByteArray& salt, int iterations)
{
    const QByteArray key = password.toUtf8();
    QByteArray out(PasswordHash::HashBytes, '\0');
    pbkdf2_hmac_sha256(size_t(key.size()), reinterpret_cast<const uint8_t*>(key.constData()), unsigned(iterations),
                       size_t(salt.size()), reinterpret_cast<const uint8_t*>(salt.constData()), size_t(out.size()),
                       reinterpret_cast<uint8_t*>(out.data()));
    return out;
}

bool equalBytes(const QByteArray& a, const QByteArray& b)
{
    // The length is not secret; the contents are compared without an early exit.
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    // Differences are gathered over the whole length: equal bytes add 0, while 0x41 against 0x43
    // sets bit 2, which no later byte can clear.
    for (int i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

struct Parsed {
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

// The fields of p are valid only after a true result; a refused text may already have set the
// iteration count.
bool parse(const QString& stored, Parsed& p)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    // "$" is not in the Base64 alphabet, so a well-formed text splits into exactly four parts.
    if (parts.size() != 4 || parts[0] != Prefix)
        return false;
    bool ok = false;
    p.iterations = parts[1].toInt(&ok);
    if (!ok || p.iterations < MinIterations || p.iterations > MaxIterations)
        return false;
    auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    auto hash = QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Empty text decodes without an error, hence the separate check for an empty salt. The salt
    // may have any other length, but the hash must have the length derive() produces.
    if (!salt || !hash || salt.decoded.isEmpty() || hash.decoded.size() != PasswordHash::HashBytes)
        return false;
    p.salt = *salt;
    p.hash = *hash;
    return true;
}

} // namespace

const char* const PasswordHash::UnzulaessigMessage = "Das Passwort enthält unzulässige Zeichen.";

bool PasswordHash::Zulaessig(const QString& password)
{
    for (const QChar c : password) {
        // Tabs, line breaks and NUL are refused; spaces and an empty password pass.
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

QString PasswordHash::Create(const QString& password, int iterations)
{
    if (!Zulaessig(password))
        throw Exception(QString::fromUtf8(UnzulaessigMessage));
    // A request for 500 iterations is raised to 1000, since parse would refuse a text with a
    // smaller count.
    if (iterations < MinIterations)
        iterations = MinIterations;
    QByteArray salt(SaltBytes, '\0');
    QRandomGenerator* rng = QRandomGenerator::system();
    for (int i = 0; i < salt.size(); ++i)
        salt[i] = char(rng->bounded(256));
    return QStringLiteral("%1$%2$%3$%4")
        .arg(Prefix)
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(derive(password, salt, iterations).toBase64()));
}

bool PasswordHash::IsHash(const QString& stored)
{
    Parsed p;
    return parse(stored, p);
}

bool PasswordHash::Verify(const QString& password, const QString& stored)
{
    Parsed p;
    // A stored text that is not in this form gives false instead of an error, so callers that need
    // to tell the two cases apart ask IsHash.
    if (!Zulaessig(password) || !parse(stored, p))
        return false;
    return equalBytes(derive(password, p.salt, p.iterations), p.hash);
}

bool PasswordHash::Equal(const QString& a, const QString& b)
{
    // Compares the UTF-8 bytes, so upper and lower case differ, and so do a composed and a
    // decomposed "ä".
    return equalBytes(a.toUtf8(), b.toUtf8());
}

} // namespace orvik
