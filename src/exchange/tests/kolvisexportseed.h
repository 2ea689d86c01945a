#pragma once

#include <QSqlDatabase>
#include <QString>

namespace orvik::testing {

// Adds to a seeded KolViS population (pupils 1 to schueler): a photo for
// every third pupil and six year-data records of twelve enrolments each per
// pupil, with their subjects and school form. Returns an error text, empty
// on success.
QString SeedKolvisSchuljahre(QSqlDatabase db, int schueler, unsigned seed);

} // namespace orvik::testing
