#pragma once

#include <QByteArray>
#include <QString>

namespace orvik {

// Windows-1252, the code page in which stored passwords and passphrases are
// encrypted. Characters outside it become "?".
QByteArray ToAnsi(const QString& text);
QString FromAnsi(const QByteArray& bytes);

} // namespace orvik
