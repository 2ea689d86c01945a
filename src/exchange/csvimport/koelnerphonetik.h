#pragma once

#include <QString>

namespace orvik {

// The Cologne phonetic code of a text: a string of digits, empty for a
// text without letters. Characters other than letters are skipped and do
// not separate their neighbours.
QString KoelnerPhonetik(const QString& text);

} // namespace orvik
