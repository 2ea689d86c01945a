-- Archive step 1 to 2: certificate flags of the pupils.

ALTER TABLE `schueler`
  ADD COLUMN IF NOT EXISTS `zert1` tinyint(1) DEFAULT '0',
  ADD COLUMN IF NOT EXISTS `zert2` tinyint(1) DEFAULT '0';

INSERT INTO `info` (`KeyValue`, `Memo1`) VALUES ('DatenVersionAblage', '2')
  ON DUPLICATE KEY UPDATE `Memo1` = '2';
