#pragma once

#include "check/checkdaten.h"

namespace orvik::testing {

// The write-back of a pupil as the check did it before the bundled form:
// per table, a pupil with new or deleted rows has all its rows deleted and
// inserted again (ids kept) and read back; otherwise one UPDATE with CASE
// per column. The comparison tests run the check through both.
void referenzSchreiben(TCheckDaten& daten, QSqlDatabase db, const QString& schuelerNr);

} // namespace orvik::testing
