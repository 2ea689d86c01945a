-- Archive step 12 to 13: error code and text of the stored results.

ALTER TABLE `schueler_punkte`
  ADD COLUMN IF NOT EXISTS `Fehlercode` smallint(6) DEFAULT NULL,
  ADD COLUMN IF NOT EXISTS `Fehlertext` text DEFAULT NULL;

INSERT INTO `info` (`KeyValue`, `Memo1`) VALUES ('DatenVersionAblage', '13')
  ON DUPLICATE KEY UPDATE `Memo1` = '13';
