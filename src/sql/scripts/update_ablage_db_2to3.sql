-- Archive step 2 to 3: a pupil can be deactivated in the archive.

ALTER TABLE `schueler`
  ADD COLUMN IF NOT EXISTS `deleted` tinyint(1) DEFAULT '0';

INSERT INTO `info` (`KeyValue`, `Memo1`) VALUES ('DatenVersionAblage', '3')
  ON DUPLICATE KEY UPDATE `Memo1` = '3';
