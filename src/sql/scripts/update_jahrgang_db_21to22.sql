-- Schema step 21 to 22: two-hour basic-level flag from level and hours.

UPDATE `kurse` SET `GN2Kurs` = 0
  WHERE `Elfer` = 0
    AND ((`ENKurs` = 1 AND `Stunden12` > 3) OR (`GN4Kurs` = 1 AND `Stunden12` >= 3));
UPDATE `kurse` SET `GN2Kurs` = 1
  WHERE `Elfer` = 1 AND `Stunden12` = 2;

INSERT INTO `info` (`KeyValue`, `Memo1`) VALUES ('DatenVersionMySQL', '22')
  ON DUPLICATE KEY UPDATE `Memo1` = '22';
