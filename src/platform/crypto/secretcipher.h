#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace orvik {

// Seals short secrets for storage with AES-256-GCM under a key of 32 bytes:
// "v1:" + Base64(nonce of 12 bytes + ciphertext + tag of 16 bytes). A fresh
// nonce per seal, so equal secrets give different texts.
class SecretCipher {
public:
    static constexpr int kKeyBytes = 32;

    // key must hold kKeyBytes bytes.
    explicit SecretCipher(const QByteArray& key);

    static bool isSealed(const QString& stored);
    QString seal(const QString& clear) const;
    // nullopt for another key or a damaged text.
    std::optional<QString> open(const QString& sealed) const;

private:
    QByteArray m_key;
};

} // namespace orvik
