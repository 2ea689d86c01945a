#pragma once

#include <QString>

namespace orvik {

// Joins with exactly one "/"; a bare drive ("C:") as result gets a
// trailing "/".
QString PfadZusammensetzen(const QString& directory, const QString& name);
// Joins with exactly one "/", without the drive rule.
QString PfadAnhaengen(const QString& directory, const QString& name);
// The path with a trailing "/".
QString IncludeTrailingDelimiter(const QString& path);

} // namespace orvik
