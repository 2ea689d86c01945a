/*
 * Seals texts with AES-256-GCM and opens them again. The sealed form is a version mark followed by
 * the Base64 of nonce, cipher text and tag, in that order, and seal and open must agree on this
 * layout. Opening yields nothing if the mark, the length or the tag does not fit.
 */
#include "platform/crypto/secretcipher.h"

#include "platform/crypto/cryptoerror.h"

#include <QRandomGenerator>

#include <nettle/gcm.h>
#include <nettle/memops.h>

namespace orvik {

namespace {
const QLatin1String kMark("v1:");
constexpr int kNonce = 12;
constexpr int kTag = GCM_DIGEST_SIZE;
} // namespace

SecretCipher::SecretCipher(const QByteArray& key)
    : m_key(key)
{
    // Checked once here because seal and open pass the key to nettle as a bare pointer without a
    // length.
    if (m_key.size() != kKeyBytes)
        throw ECryptoError(QStringLiteral("Der Schlüssel für gespeicherte Passwörter muss %1 Bytes lang sein.")
                               .arg(kKeyBytes));
}

bool SecretCipher::isSealed(const QString& stored)
{
    return stored.startsWith(kMark);
}

QString SecretCipher::seal(const QString& clear) const
{
    const QByteArray plain = clear.toUtf8();
    // A text of 5 UTF-8 bytes takes 12 + 5 + 16 = 33 bytes, so 44 Base64 characters after the
    // mark.
    QByteArray out(kNonce + plain.size() + kTag, Qt::Uninitialized);
    auto* o = reinterpret_cast<uint8_t*>(out.data());
    // GCM must not use a nonce twice with the same key, so each call draws a new one and stores it
    // with the text.
    QRandomGenerator::system()->generate(out.begin(), out.begin() + kNonce);
    gcm_aes256_ctx ctx;
    gcm_aes256_set_key(&ctx, reinterpret_cast<const uint8_t*>(m_key.constData()));
    gcm_aes256_set_iv(&ctx, kNonce, o);
    gcm_aes256_encrypt(&ctx, size_t(plain.size()), o + kNonce, reinterpret_cast<const uint8_t*>(plain.constData()));
    gcm_aes256_digest(&ctx, kTag, o + kNonce + plain.size());
    return kMark + QString::fromLatin1(out.toBase64());
}

std::optional<QString> SecretCipher::open(const QString& sealed) const
{
    if (!isSealed(sealed))
        return std::nullopt;
    const QByteArray in = QByteArray::fromBase64(sealed.mid(kMark.size()).toLatin1());
    // Keeps n below from going negative; exactly 28 bytes are a sealed empty text.
    if (in.size() < kNonce + kTag)
        return std::nullopt;
    const auto* i = reinterpret_cast<const uint8_t*>(in.constData());
    const qsizetype n = in.size() - kNonce - kTag;
    QByteArray plain(n, Qt::Uninitialized);
    gcm_aes256_ctx ctx;
    gcm_aes256_set_key(&ctx, reinterpret_cast<const uint8_t*>(m_key.constData()));
    gcm_aes256_set_iv(&ctx, kNonce, i);
    gcm_aes256_decrypt(&ctx, size_t(n), reinterpret_cast<uint8_t*>(plain.data()), i + kNonce);
    uint8_t tag[kTag];
    gcm_aes256_digest(&ctx, kTag, tag);
    // The decrypted bytes may be handed out only after the tag matches. memeql_sec compares in a
    // time that does not depend on where the tags differ.
    if (!memeql_sec(tag, i + kNonce + n, kTag))
        return std::nullopt;
    return QString::fromUtf8(plain);
}

} // namespace orvik
