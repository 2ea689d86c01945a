-- Schema step 18 to 19: error code and text of the stored results.

ALTER TABLE `schueler_punkte`
  ADD COLUMN IF NOT EXISTS `Fehlercode` smallint(6) DEFAULT NULL,
  ADD COLUMN IF NOT EXISTS `Fehlertext` text DEFAULT NULL;

INSERT INTO `info` (`KeyValue`, `Memo1`) VALUES ('DatenVersionMySQL', '19')
  ON DUPLICATE KEY UPDATE `Memo1` = '19';
