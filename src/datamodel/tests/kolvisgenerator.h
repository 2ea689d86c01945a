#pragma once

#include <QSqlDatabase>
#include <QString>

namespace orvik::test {

// A seeded KolViS population written straight into the database: pupils
// with one or two addresses, contacts and attribute values; guardians with
// their addresses and contacts, two per pupil and some shared by siblings.
// Invented names throughout. Returns an error text, empty on success.
QString SeedKolvisPopulation(QSqlDatabase db, int schueler, int verantwortliche, unsigned seed);

} // namespace orvik::test
