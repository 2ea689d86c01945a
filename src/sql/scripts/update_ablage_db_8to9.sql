-- Archive step 8 to 9: preparatory course.

ALTER TABLE `schueler`
  ADD COLUMN IF NOT EXISTS `VorkursTeilgenommen` tinyint(1) DEFAULT '0',
  ADD COLUMN IF NOT EXISTS `VorkursNurSprachverpflichtung` tinyint(1) DEFAULT '0',
  ADD COLUMN IF NOT EXISTS `SprachenverpflichtungImAusland` tinyint(1) DEFAULT '0';
ALTER TABLE `sprachen`
  ADD COLUMN IF NOT EXISTS `NoteVorkurs1` smallint(6) DEFAULT NULL,
  ADD COLUMN IF NOT EXISTS `NoteVorkurs2` smallint(6) DEFAULT NULL;
CREATE TABLE IF NOT EXISTS `leistvorkurse` (
  `SchuelerNr` varchar(10) DEFAULT NULL,
  `ID` int(11) NOT NULL AUTO_INCREMENT,
  `Fach` varchar(2) COLLATE utf8_bin DEFAULT NULL,
  `SortKey` varchar(10) DEFAULT NULL,
  `Von` smallint(6) DEFAULT '1',
  `Bis` smallint(6) DEFAULT '2',
  `Leistung1` smallint(6) DEFAULT NULL,
  `Leistung2` smallint(6) DEFAULT NULL,
  `abschluss` tinyint(1) DEFAULT '0',
  `wiederholung` tinyint(1) DEFAULT '0',
  PRIMARY KEY (`ID`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8 COLLATE=utf8_general_ci;
CREATE TABLE IF NOT EXISTS `leistvorkurselehrer` (
  `Klasse` varchar(12) NOT NULL DEFAULT '',
  `Fach` varchar(2) COLLATE utf8_bin NOT NULL DEFAULT '',
  `SortKey` varchar(10) DEFAULT NULL,
  `Lehrer1` varchar(10) COLLATE utf8_bin DEFAULT NULL,
  `Lehrer2` varchar(10) COLLATE utf8_bin DEFAULT NULL,
  PRIMARY KEY (`Klasse`,`Fach`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8 COLLATE=utf8_general_ci;

INSERT INTO `info` (`KeyValue`, `Memo1`) VALUES ('DatenVersionAblage', '9')
  ON DUPLICATE KEY UPDATE `Memo1` = '9';
