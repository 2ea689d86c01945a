-- Base-data step 4 to 5: the default rows of users, roles and rights again;
-- rows added by the school and passwords already set are kept.

SET FOREIGN_KEY_CHECKS = 0;

INSERT INTO `recht` (`id`, `bezeichnung`, `beschreibung`) VALUES
  (1, 'Administrative Rechte', 'alle Rechte'),
  (2, 'Benutzerkontolle', 'Benutzer anlegen und bearbeiten, Kurse, Überprüfungen etc.'),
  (3, 'Notenrechte', 'Noten-Rechte, lesend und schreibend, Konferenzmodus, Zeugnisdruck'),
  (4, 'Leserechte', 'nur lesenden Zugriff, Stundenplan, kein Zugriff auf Lehrerdaten'),
  (5, 'Datensicherung', 'darf Datensicherung durchführen'),
  (6, 'Datenwiederherstellung', 'darf eine Rücksicherung der Daten durchführen'),
  (7, 'Im-/Export', 'darf Daten importieren und exportieren, kein QVZStabil'),
  (8, 'QVZ-Stabil', 'darf Daten zu QVZ-Stabil und Rückmeldung exportieren'),
  (9, 'Programm-Update', 'darf Programm aktualisieren'),
  (10, 'Bericht-Update', 'darf Berichte aktualisieren'),
  (11, 'Proxy-Konfiguration', 'darf Proxy-Einstellungen ändern'),
  (12, 'Jahrgang löschen', 'darf ältesten Jahrgang löschen'),
  (13, 'Koordination', 'Schülerbearbeitung etc.'),
  (999, 'keine Rechte', 'keine Rechte')
  ON DUPLICATE KEY UPDATE `bezeichnung` = VALUES(`bezeichnung`), `beschreibung` = VALUES(`beschreibung`);

INSERT INTO `rolle` (`id`, `bezeichnung`) VALUES
  (1, 'Admin'),
  (2, 'Sub-Admin'),
  (3, 'Lehrkraft-Benutzer'),
  (4, 'Leser'),
  (5, 'KoordinatorIn'),
  (999, 'Keine Rechte')
  ON DUPLICATE KEY UPDATE `bezeichnung` = VALUES(`bezeichnung`);

INSERT IGNORE INTO `benutzer` (`id`, `deleted`, `name`, `passwort`) VALUES
  (1, 0, 'Admin', NULL),
  (2, 0, 'Lehrkraft-Benutzer', NULL),
  (3, 0, 'Benutzer', NULL),
  (4, 0, 'Leser', NULL),
  (5, 0, 'Koordination', NULL);

INSERT IGNORE INTO `benutzer_rolle` (`id`, `benutzer_id`, `rolle_id`) VALUES
  (1, 1, 1),
  (2, 1, 4),
  (3, 1, 5),
  (4, 2, 3),
  (5, 3, 3),
  (6, 4, 4),
  (7, 5, 1),
  (8, 5, 2),
  (9, 5, 3),
  (10, 5, 4),
  (11, 5, 5);

INSERT IGNORE INTO `rolle_recht` (`id`, `rolle_id`, `recht_id`) VALUES
  (1, 1, 1),
  (2, 1, 2),
  (3, 1, 3),
  (4, 1, 4),
  (5, 1, 5),
  (6, 1, 6),
  (7, 1, 7),
  (8, 1, 8),
  (9, 1, 9),
  (10, 1, 10),
  (11, 1, 11),
  (12, 1, 12),
  (13, 1, 13),
  (14, 2, 2),
  (15, 2, 3),
  (16, 2, 4),
  (17, 2, 5),
  (18, 2, 6),
  (19, 2, 7),
  (20, 2, 8),
  (21, 2, 9),
  (22, 2, 10),
  (23, 2, 12),
  (24, 2, 13),
  (25, 3, 3),
  (26, 4, 4),
  (27, 5, 2),
  (28, 5, 3),
  (29, 5, 4),
  (30, 5, 6),
  (31, 5, 7),
  (32, 5, 8),
  (33, 5, 12),
  (34, 5, 13),
  (35, 999, 999);

SET FOREIGN_KEY_CHECKS = 1;

INSERT INTO `info` (`KeyValue`, `Memo1`) VALUES ('DatenVersionBase', '5')
  ON DUPLICATE KEY UPDATE `Memo1` = '5';
