-- Schema step 20 to 21: kurse.GN2Kurs becomes a flag.

UPDATE `kurse` SET `GN2Kurs` = 1 WHERE `GN2Kurs` IS NOT NULL AND `GN2Kurs` <> 0;
UPDATE `kurse` SET `GN2Kurs` = 0 WHERE `GN2Kurs` IS NULL;
ALTER TABLE `kurse` MODIFY `GN2Kurs` tinyint(1) DEFAULT '0';

INSERT INTO `info` (`KeyValue`, `Memo1`) VALUES ('DatenVersionMySQL', '21')
  ON DUPLICATE KEY UPDATE `Memo1` = '21';
