-- The keys the comparison of the year group with KolViS joins on (the
-- project's KolViS schema has them as well): person by guid, by ident
-- number and by birth data, the details of a person by personId.
CREATE INDEX IF NOT EXISTS person_guid ON person (guid);
CREATE INDEX IF NOT EXISTS person_ident ON person (IdentNummer);
CREATE INDEX IF NOT EXISTS person_geburt ON person (Geburtsdatum, Geburtsort);
CREATE INDEX IF NOT EXISTS adresse_person ON adresse (personId);
CREATE INDEX IF NOT EXISTS kontakt_person ON kontakt (personId);
