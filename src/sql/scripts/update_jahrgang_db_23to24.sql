-- Schema step 23 to 24: longer names, address and telephone columns; leaving date.

ALTER TABLE `schueler`
  MODIFY `Nachname` varchar(100) DEFAULT NULL,
  MODIFY `Vorname` varchar(100) DEFAULT NULL,
  MODIFY `ZeugnisVorname` varchar(100) DEFAULT NULL,
  MODIFY `Strasse` varchar(100) DEFAULT NULL,
  MODIFY `Telefon` varchar(100) DEFAULT NULL,
  MODIFY `Wohnort` varchar(100) DEFAULT NULL,
  MODIFY `Geburtsort` varchar(100) DEFAULT NULL,
  MODIFY `TelefonMobil` varchar(100) DEFAULT NULL,
  ADD COLUMN IF NOT EXISTS `Abgangsdatum` date DEFAULT NULL;

INSERT INTO `info` (`KeyValue`, `Memo1`) VALUES ('DatenVersionMySQL', '24')
  ON DUPLICATE KEY UPDATE `Memo1` = '24';
