-- The fixed rows the model relies on, and one user with the write right.
INSERT INTO info (DBVersionMajor, DBVersionMinor) VALUES (3, 12);
INSERT INTO infoprogramm (Hauptversion, Nebenversion, Ausgabe) VALUES (3, 12, 1);

INSERT INTO land (Id, Kennzahl, Bezeichnung) VALUES (1, '000', 'Deutschland'), (2, '998', 'ohne Angabe');
INSERT INTO foerderung (Id, Bezeichnung) VALUES (300, 'keine');
INSERT INTO lehrmittelausleihe (Id, Bezeichnung, Prozent, LeihtAus) VALUES (500, 'keine Ausleihe', 0, 0),
  (504, 'Ausleihe', 100, 1);
INSERT INTO schuljahr (Id, Bezeichnung, Aktuell) VALUES (-1, '', 0);

INSERT INTO recht (Id, Bezeichnung, Beschreibung) VALUES (1, 'Alle Rechte', 'alle Funktionen'),
  (3, 'Schreiben', 'Daten ändern und speichern');
INSERT INTO rolle (Id, Bezeichnung) VALUES (1, 'Administrator'), (2, 'Lesen');
INSERT INTO rollerecht (IdRolle, IdRecht) VALUES (1, 1), (1, 3);
-- Password "geheim" in the stored form.
INSERT INTO benutzer (Id, Deleted, Name, Passwort, RolleID) VALUES (1, 0, 'Verwaltung', 'ZTBWaSt0R2Y=', 1);
