-- Archive step 3 to 4: the year group an archived pupil came from.

ALTER TABLE `schueler`
  ADD COLUMN IF NOT EXISTS `jahrgang` int(11) DEFAULT '0';

INSERT INTO `info` (`KeyValue`, `Memo1`) VALUES ('DatenVersionAblage', '4')
  ON DUPLICATE KEY UPDATE `Memo1` = '4';
