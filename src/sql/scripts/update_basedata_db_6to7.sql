-- Base-data step 6 to 7: a right of its own for queries that change data,
-- held by the roles Admin and Sub-Admin, and its catalogue row (with a
-- modification time, so that the clean-up after a registration keeps it).

INSERT IGNORE INTO `recht` (`id`, `bezeichnung`, `beschreibung`) VALUES
  (14, 'Datenverändernde Abfragen', 'darf Abfragen ausführen, die Daten des Jahrgangs verändern');

INSERT INTO `rolle_recht` (`rolle_id`, `recht_id`)
  SELECT r.`id`, 14 FROM `rolle` r
   WHERE r.`id` IN (1, 2)
     AND NOT EXISTS (SELECT 1 FROM `rolle_recht` x WHERE x.`rolle_id` = r.`id` AND x.`recht_id` = 14);

DELETE FROM `recht_item` WHERE `item` = 'DatenveraenderndeAbfragen';
INSERT INTO `recht_item` (`parent_id`, `parent`, `caption`, `recht_id`, `item`, `type`, `visible`, `enable`, `lastmodiefied`) VALUES
  (0, 'KopfForm', 'Datenverändernde Abfragen ausführen', 14, 'DatenveraenderndeAbfragen', 3, 1, 1, CURRENT_TIMESTAMP);

INSERT INTO `info` (`KeyValue`, `Memo1`) VALUES ('DatenVersionBase', '7')
  ON DUPLICATE KEY UPDATE `Memo1` = '7';
