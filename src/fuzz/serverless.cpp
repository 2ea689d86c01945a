// The pupil filter's leaves evaluate on the server, which the fuzz targets
// do not have: they only read, show and write filters.
#include "data/sfcomparison.h"
#include "data/sfquery.h"

#include <cstdlib>

void orvik::TSFComparison::calcFilterResult(QStringList&, const QSqlDatabase&) const { std::abort(); }
void orvik::TSFQuery::calcFilterResult(QStringList&, const QSqlDatabase&) const { std::abort(); }
