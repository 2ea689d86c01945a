-- Tables of a year group at schema version 17.
-- Also the starting point of the base-data and the archive database.

SET FOREIGN_KEY_CHECKS = 0;

DROP TABLE IF EXISTS `abgeschlfaecher`;
CREATE TABLE `abgeschlfaecher` (
  `SchuelerNr` varchar(10) DEFAULT NULL,
  `Kennung` int(11) NOT NULL AUTO_INCREMENT,
  `Fach` varchar(64) COLLATE utf8_bin DEFAULT NULL,
  `Von` smallint(6) DEFAULT NULL,
  `Bis` smallint(6) DEFAULT NULL,
  `Note` float DEFAULT NULL,
  PRIMARY KEY (`Kennung`),
  UNIQUE KEY `SchuelerNr` (`SchuelerNr`,`Fach`,`Von`,`Bis`,`Note`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8 COLLATE=utf8_general_ci;

DROP TABLE IF EXISTS `arbeitsv`;
CREATE TABLE `arbeitsv` (
  `Eintrag` varchar(100) DEFAULT NULL,
  `Kurzform` varchar(10) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8 COLLATE=utf8_general_ci;

DROP TABLE IF EXISTS `belfaecher`;
CREATE TABLE `belfaecher` (
  `SchuelerNr` varchar(10) NOT NULL DEFAULT '',
  `Fach` varchar(2) COLLATE utf8_bin NOT NULL DEFAULT '',
  `SortKey` varchar(10) DEFAULT NULL,
  PRIMARY KEY (`SchuelerNr`,`Fach`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8 COLLATE=utf8_general_ci;

DROP TABLE IF EXISTS `fachvorgaben`;
CREATE TABLE `fachvorgaben` (
  `Schwerpunkt` smallint(6) NOT NULL,
  `Fach` varchar(2) COLLATE utf8_bin NOT NULL DEFAULT '',
  `KursTyp` smallint(6) DEFAULT NULL,
  `PKennung` smallint(6) DEFAULT '6',
  PRIMARY KEY (`Schwerpunkt`,`Fach`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8 COLLATE=utf8_general_ci;

DROP TABLE IF EXISTS `faecher`;
CREATE TABLE `faecher` (
  `Kuerzel` varchar(2) COLLATE utf8_bin NOT NULL DEFAULT '',
  `Name` varchar(35) DEFAULT NULL,
  `Kategorie` smallint(6) DEFAULT '0',
  `Aufgabenfeld` varchar(1) NOT NULL,
  `ZeugnisPos` smallint(6) DEFAULT NULL,
  `Leistungsfach` tinyint(1) DEFAULT '0',
  `Pruefungsfach` tinyint(1) DEFAULT '0',
  `EpochalEPh` tinyint(1) DEFAULT '1',
  PRIMARY KEY (`Kuerzel`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8 COLLATE=utf8_general_ci;

DROP TABLE IF EXISTS `herkunft`;
CREATE TABLE `herkunft` (
  `Schluessel` smallint(6) NOT NULL DEFAULT '0',
  `Bezeichnung` varchar(80) DEFAULT NULL,
  PRIMARY KEY (`Schluessel`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8 COLLATE=utf8_general_ci;

DROP TABLE IF EXISTS `info`;
CREATE TABLE `info` (
  `KeyValue` varchar(50) NOT NULL DEFAULT '',
  `Memo1` text DEFAULT NULL,
  `Memo2` text DEFAULT NULL,
  `Memo3` text DEFAULT NULL,
  PRIMARY KEY (`KeyValue`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8 COLLATE=utf8_general_ci;

DROP TABLE IF EXISTS `klassenlehrer`;
CREATE TABLE `klassenlehrer` (
  `Klasse` varchar(12) NOT NULL DEFAULT '',
  `Lehrer` varchar(10) COLLATE utf8_bin NOT NULL DEFAULT '',
  PRIMARY KEY (`Klasse`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8 COLLATE=utf8_general_ci;

DROP TABLE IF EXISTS `kurse`;
CREATE TABLE `kurse` (
  `Kuerzel` varchar(10) COLLATE utf8_bin NOT NULL,
  `Fach` varchar(2) COLLATE utf8_bin NOT NULL DEFAULT '',
  `Nummer` smallint(6) DEFAULT '0',
  `Elfer` tinyint(1) DEFAULT '0',
  `Pruefungsgruppe` varchar(10) COLLATE utf8_bin DEFAULT NULL,
  `Lehrer` varchar(10) COLLATE utf8_bin DEFAULT NULL,
  `Anfang` smallint(6) DEFAULT '1',
  `Ende` smallint(6) DEFAULT '4',
  `Leistungskurs` tinyint(1) DEFAULT '0',
  `P3Kurs` tinyint(1) DEFAULT '0',
  `P4Kurs` tinyint(1) DEFAULT '0',
  `GK` tinyint(1) DEFAULT '0',
  `Art` smallint(6) DEFAULT '0',
  `Gew1` smallint(6) DEFAULT NULL,
  `Gew2` smallint(6) DEFAULT NULL,
  `Gew3` smallint(6) DEFAULT NULL,
  `Gew4` smallint(6) DEFAULT NULL,
  `MaxSchueler12` smallint(6) DEFAULT '40',
  `MaxSchueler13` smallint(6) DEFAULT '40',
  `Leiste1` varchar(10) COLLATE utf8_bin DEFAULT NULL,
  `AnfLeiste1` varchar(10) COLLATE utf8_bin DEFAULT NULL,
  `Leiste2` varchar(10) COLLATE utf8_bin DEFAULT NULL,
  `AnfLeiste2` varchar(10) COLLATE utf8_bin DEFAULT NULL,
  `Stunden12` smallint(6) DEFAULT '2',
  `Stunden13` smallint(6) DEFAULT '2',
  `Kennz` varchar(10) DEFAULT NULL,
  `Arretiert` tinyint(1) DEFAULT NULL,
  `SortKey` varchar(10) DEFAULT NULL,
  `Bilingual` varchar(2) COLLATE utf8_bin DEFAULT NULL,
  `ID` int(11) DEFAULT NULL,
  `Zeugnis11Kategorie` smallint(6) DEFAULT '0',
  `JahrgUebergrKennung` varchar(10) DEFAULT NULL,
  `ZaehlInStat` tinyint(1) DEFAULT '1',
  `AltKursJahrg` smallint(6) DEFAULT NULL,
  `AltKursKuerzel` varchar(10) DEFAULT NULL,
  `ENKurs` tinyint(1) DEFAULT '0',
  `GN2Kurs` smallint(6) DEFAULT NULL,
  `GN4Kurs` tinyint(1) DEFAULT '0',
  `vorkurs` tinyint(1) DEFAULT '0',
  PRIMARY KEY (`Kuerzel`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8 COLLATE=utf8_general_ci;

DROP TABLE IF EXISTS `lehrer`;
CREATE TABLE `lehrer` (
  `Kuerzel` varchar(10) COLLATE utf8_bin NOT NULL DEFAULT '',
  `Vorname` varchar(20) DEFAULT NULL,
  `Nachname` varchar(25) DEFAULT NULL,
  `Titel` varchar(20) DEFAULT NULL,
  `Geschlecht` varchar(1) NOT NULL,
  `Anrede` varchar(15) DEFAULT NULL,
  `markelo_passwort` varchar(255) DEFAULT NULL,
  PRIMARY KEY (`Kuerzel`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8 COLLATE=utf8_general_ci;

DROP TABLE IF EXISTS `lehrersperren`;
CREATE TABLE `lehrersperren` (
  `Lehrer` varchar(10) COLLATE utf8_bin NOT NULL DEFAULT '',
  `Leiste` varchar(10) COLLATE utf8_bin NOT NULL DEFAULT '',
  `Von` smallint(6) DEFAULT NULL,
  `Bis` smallint(6) DEFAULT NULL,
  PRIMARY KEY (`Lehrer`,`Leiste`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8 COLLATE=utf8_general_ci;

DROP TABLE IF EXISTS `leisten`;
CREATE TABLE `leisten` (
  `Kuerzel` varchar(10) COLLATE utf8_bin NOT NULL DEFAULT '',
  `Jahrg` smallint(6) DEFAULT '0',
  `Nummer` smallint(6) DEFAULT NULL,
  `Beschr` varchar(50) DEFAULT NULL,
  `Stunden` smallint(6) DEFAULT '4',
  `OptGruppe` smallint(6) DEFAULT '1',
  `Hauptleiste` varchar(10) DEFAULT NULL,
  PRIMARY KEY (`Kuerzel`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8 COLLATE=utf8_general_ci;

DROP TABLE IF EXISTS `leistg11`;
CREATE TABLE `leistg11` (
  `SchuelerNr` varchar(10) DEFAULT NULL,
  `ID` int(11) NOT NULL AUTO_INCREMENT,
  `Fach` varchar(2) COLLATE utf8_bin DEFAULT NULL,
  `SortKey` varchar(10) DEFAULT NULL,
  `Von` smallint(6) DEFAULT '1',
  `Bis` smallint(6) DEFAULT '2',
  `Leistung1` smallint(6) DEFAULT NULL,
  `Leistung2` smallint(6) DEFAULT NULL,
  `lastmodified` timestamp NULL DEFAULT current_timestamp() ON UPDATE current_timestamp(),
  PRIMARY KEY (`ID`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8 COLLATE=utf8_general_ci;

DROP TABLE IF EXISTS `leistg11lehrer`;
CREATE TABLE `leistg11lehrer` (
  `Klasse` varchar(12) NOT NULL DEFAULT '',
  `Fach` varchar(2) COLLATE utf8_bin NOT NULL DEFAULT '',
  `SortKey` varchar(10) DEFAULT NULL,
  `Lehrer1` varchar(10) COLLATE utf8_bin DEFAULT NULL,
  `Lehrer2` varchar(10) COLLATE utf8_bin DEFAULT NULL,
  PRIMARY KEY (`Klasse`,`Fach`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8 COLLATE=utf8_general_ci;

DROP TABLE IF EXISTS `leistvorkurse`;
CREATE TABLE `leistvorkurse` (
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
  `fachart` int(11) NOT NULL DEFAULT '0',
  `lastmodified` timestamp NULL DEFAULT current_timestamp() ON UPDATE current_timestamp(),
  PRIMARY KEY (`ID`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8 COLLATE=utf8_general_ci;

DROP TABLE IF EXISTS `leistvorkurselehrer`;
CREATE TABLE `leistvorkurselehrer` (
  `Klasse` varchar(12) NOT NULL DEFAULT '',
  `Fach` varchar(2) COLLATE utf8_bin NOT NULL DEFAULT '',
  `SortKey` varchar(10) DEFAULT NULL,
  `Lehrer1` varchar(10) COLLATE utf8_bin DEFAULT NULL,
  `Lehrer2` varchar(10) COLLATE utf8_bin DEFAULT NULL,
  PRIMARY KEY (`Klasse`,`Fach`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8 COLLATE=utf8_general_ci;

DROP TABLE IF EXISTS `mfp`;
CREATE TABLE `mfp` (
  `ID` int(11) NOT NULL AUTO_INCREMENT,
  `Art` smallint(6) DEFAULT '2',
  `Pruefungsgruppe` varchar(10) COLLATE utf8_bin DEFAULT NULL,
  `SchuelerNr1` varchar(10) DEFAULT NULL,
  `SchuelerNr2` varchar(10) DEFAULT NULL,
  `SchuelerNr3` varchar(10) DEFAULT NULL,
  `SortKey` varchar(10) DEFAULT NULL,
  PRIMARY KEY (`ID`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8 COLLATE=utf8_general_ci;

DROP TABLE IF EXISTS `nationen`;
CREATE TABLE `nationen` (
  `Kuerzel` varchar(2) NOT NULL DEFAULT '',
  `Bez` varchar(40) DEFAULT NULL,
  `Schluessel` smallint(6) DEFAULT NULL,
  PRIMARY KEY (`Kuerzel`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8 COLLATE=utf8_general_ci;

DROP TABLE IF EXISTS `pgr`;
CREATE TABLE `pgr` (
  `Kuerzel` varchar(10) COLLATE utf8_bin NOT NULL,
  `Fach` varchar(2) COLLATE utf8_bin DEFAULT NULL,
  `Nummer` smallint(6) DEFAULT NULL,
  `Leistungskurs` tinyint(1) DEFAULT '0',
  `Pruefer` varchar(10) COLLATE utf8_bin DEFAULT NULL,
  `Protokollant` varchar(10) COLLATE utf8_bin DEFAULT NULL,
  `FPL` varchar(10) COLLATE utf8_bin DEFAULT NULL,
  `SortKey` varchar(10) DEFAULT NULL,
  PRIMARY KEY (`Kuerzel`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8 COLLATE=utf8_general_ci;

DROP TABLE IF EXISTS `pkurse`;
CREATE TABLE `pkurse` (
  `SchuelerNr` varchar(10) NOT NULL DEFAULT '',
  `Kennung` smallint(6) NOT NULL DEFAULT '0',
  `KursTyp` smallint(6) DEFAULT NULL,
  `Fach` varchar(2) COLLATE utf8_bin DEFAULT NULL,
  `PGR` varchar(10) COLLATE utf8_bin DEFAULT NULL,
  `Klausur` smallint(6) DEFAULT NULL,
  `Mdl` smallint(6) DEFAULT NULL,
  `MdlPruefungsArt` smallint(6) DEFAULT '0',
  `TagZeitRaum` varchar(10) COLLATE utf8_bin DEFAULT NULL,
  `PPArretiert` tinyint(1) DEFAULT '0',
  `Vorbereitungszeit` smallint(6) DEFAULT NULL,
  `SemDurchschnitt` float DEFAULT NULL,
  `Sem4Punkte` smallint(6) DEFAULT NULL,
  `Mehrfach` smallint(6) DEFAULT NULL,
  `Zuhoerer` tinyint(1) DEFAULT '0',
  `KlausurAbiBed` smallint(6) DEFAULT NULL,
  `KlausurDurchschnitt` float DEFAULT NULL,
  `id` int(11) unsigned NOT NULL AUTO_INCREMENT,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8 COLLATE=utf8_general_ci;

DROP TABLE IF EXISTS `raeume`;
CREATE TABLE `raeume` (
  `Kuerzel` varchar(10) COLLATE utf8_bin NOT NULL,
  `Bezeichnung` varchar(30) DEFAULT NULL,
  PRIMARY KEY (`Kuerzel`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8 COLLATE=utf8_general_ci;

DROP TABLE IF EXISTS `religionen`;
CREATE TABLE `religionen` (
  `Kuerzel` varchar(2) COLLATE utf8_bin NOT NULL DEFAULT '',
  `Bez` varchar(40) DEFAULT NULL,
  `Schluessel` smallint(6) DEFAULT NULL,
  PRIMARY KEY (`Kuerzel`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8 COLLATE=utf8_general_ci;

DROP TABLE IF EXISTS `schueler`;
CREATE TABLE `schueler` (
  `SchuelerNr` varchar(10) NOT NULL DEFAULT '',
  `Eintrittsjahr` smallint(6) DEFAULT NULL,
  `Nachname` varchar(30) DEFAULT NULL,
  `Vorname` varchar(30) DEFAULT NULL,
  `Geburtsdatum` date DEFAULT NULL,
  `Geschlecht` varchar(1) DEFAULT 'M',
  `ZeugnisVorname` varchar(30) DEFAULT NULL,
  `Strasse` varchar(40) DEFAULT NULL,
  `PLZ` varchar(10) DEFAULT NULL,
  `Telefon` varchar(30) DEFAULT NULL,
  `Religion` varchar(2) COLLATE utf8_bin DEFAULT NULL,
  `Religionsunterricht` tinyint(1) DEFAULT '1',
  `Nation` varchar(2) DEFAULT NULL,
  `Bemerkungen` text DEFAULT NULL,
  `Tutor` varchar(10) COLLATE utf8_bin DEFAULT NULL,
  `SportPraktisch` smallint(6) DEFAULT NULL,
  `SportAttest` tinyint(1) DEFAULT '0',
  `Jahrgang11Teilgenommen` tinyint(1) DEFAULT '1',
  `Klasse11` varchar(12) DEFAULT NULL,
  `SP11Befreit1` tinyint(1) DEFAULT '0',
  `SP11Befreit2` tinyint(1) DEFAULT '0',
  `SPBefreit1` tinyint(1) DEFAULT '0',
  `SPBefreit2` tinyint(1) DEFAULT '0',
  `SPBefreit3` tinyint(1) DEFAULT '0',
  `SPBefreit4` tinyint(1) DEFAULT '0',
  `Ueberprueft` tinyint(1) DEFAULT '1',
  `Zugelassen` tinyint(1) DEFAULT '0',
  `AutomatikBloecke` tinyint(1) DEFAULT '1',
  `Latinum` smallint(6) DEFAULT '0',
  `Graecum` tinyint(1) DEFAULT '0',
  `Hebraicum` tinyint(1) DEFAULT '0',
  `Block1` smallint(6) DEFAULT NULL,
  `Block2` smallint(6) DEFAULT NULL,
  `Block3` smallint(6) DEFAULT NULL,
  `GesamtPunkte` smallint(6) DEFAULT NULL,
  `Durchschnitt` float DEFAULT NULL,
  `ZeugnisDatum` date DEFAULT NULL,
  `ErfuellteBedingungen` smallint(6) DEFAULT NULL,
  `Fehlercode` smallint(6) DEFAULT NULL,
  `Fehlertext` text DEFAULT NULL,
  `DatenKomplett` tinyint(1) DEFAULT '0',
  `BesondLL` tinyint(1) DEFAULT '0',
  `BLLFach` varchar(2) DEFAULT NULL,
  `BLLSchriftl` smallint(6) DEFAULT NULL,
  `BLLKolloqium` smallint(6) DEFAULT NULL,
  `BLLKollTermin` datetime DEFAULT NULL,
  `BLLMehrfach` smallint(6) DEFAULT NULL,
  `AbiZeugnisBemerkungen` text DEFAULT NULL,
  `AbiZusatzBemerkungen` text DEFAULT NULL,
  `InfoText` text DEFAULT NULL,
  `OWPErfuellteBedingungen` smallint(6) DEFAULT NULL,
  `Mindestpunktzahl` smallint(6) DEFAULT NULL,
  `NaechstePruefung` varchar(2) DEFAULT NULL,
  `NaechstePruefungTermin` datetime DEFAULT NULL,
  `DatenStarr` tinyint(1) DEFAULT '0',
  `SemZeugn1Bem` text DEFAULT NULL,
  `SemZeugn2Bem` text DEFAULT NULL,
  `SemZeugn3Bem` text DEFAULT NULL,
  `SemZeugn4Bem` text DEFAULT NULL,
  `VSZeugn1Bem` text DEFAULT NULL,
  `VSZeugn2Bem` text DEFAULT NULL,
  `LehrerKind` tinyint(1) DEFAULT '0',
  `Attribut` varchar(10) DEFAULT NULL,
  `Erziehungsberechtigt` varchar(60) DEFAULT NULL,
  `VollJaehrig` date DEFAULT NULL,
  `ErwerbSchule` varchar(40) DEFAULT NULL,
  `ErwerbKlasse` varchar(12) DEFAULT NULL,
  `EintrittSchule` varchar(40) DEFAULT NULL,
  `EintrittDatum` date DEFAULT NULL,
  `Versaeumt111` smallint(6) DEFAULT NULL,
  `Versaeumt112` smallint(6) DEFAULT NULL,
  `Entschuldigt111` smallint(6) DEFAULT NULL,
  `Entschuldigt112` smallint(6) DEFAULT NULL,
  `ArbeitsV111` text DEFAULT NULL,
  `ArbeitsV112` text DEFAULT NULL,
  `SozialV111` text DEFAULT NULL,
  `SozialV112` text DEFAULT NULL,
  `SozialV111KF` varchar(10) DEFAULT NULL,
  `ArbeitsV111KF` varchar(10) DEFAULT NULL,
  `SozialV112KF` varchar(10) DEFAULT NULL,
  `ArbeitsV112KF` varchar(10) DEFAULT NULL,
  `Versetzt11` tinyint(1) DEFAULT '0',
  `Wohnort` varchar(40) DEFAULT NULL,
  `Geburtsort` varchar(40) DEFAULT NULL,
  `PFNicht11BelGenehmigung` tinyint(1) DEFAULT '0',
  `SibankIdent` varchar(16) DEFAULT NULL,
  `VOGO` varchar(16) DEFAULT 'VOGO2016',
  `Schwerpunkt` smallint(6) DEFAULT NULL,
  `VSZeugn1BemAuto` text DEFAULT NULL,
  `VSZeugn2BemAuto` text DEFAULT NULL,
  `FArbeitThema` text DEFAULT NULL,
  `FacharbeitSem` smallint(6) DEFAULT NULL,
  `DauerBildungsgang` smallint(6) DEFAULT '13',
  `Herkunft` smallint(6) DEFAULT NULL,
  `FArbeitLeistung` smallint(6) DEFAULT NULL,
  `FHRErgBlock1` smallint(6) DEFAULT NULL,
  `FHRErgBlock2` smallint(6) DEFAULT NULL,
  `FHRErgGesamt` smallint(6) DEFAULT NULL,
  `FHRDNote` float DEFAULT NULL,
  `FHRStatus` smallint(6) DEFAULT '0',
  `FHRFehler` text DEFAULT NULL,
  `TelefonMobil` varchar(30) DEFAULT NULL,
  `EMail` varchar(64) DEFAULT NULL,
  `SportGesamt` smallint(6) DEFAULT NULL,
  `SprachVerpfErf` tinyint(1) DEFAULT '0',
  `PSBlock1` smallint(6) DEFAULT NULL,
  `zert1` tinyint(1) DEFAULT '0',
  `zert2` tinyint(1) DEFAULT '0',
  `guid` char(36) DEFAULT NULL,
  `lastmodified` timestamp NULL DEFAULT current_timestamp() ON UPDATE current_timestamp(),
  `kurse_eingebracht` int(11) DEFAULT NULL,
  `kurse_eingebracht_automatisch` tinyint(1) DEFAULT '1',
  `VorkursTeilgenommen` tinyint(1) DEFAULT '0',
  `VorkursNurSprachverpflichtung` tinyint(1) DEFAULT '0',
  `SprachenverpflichtungImAusland` tinyint(1) DEFAULT '0',
  `KlasseVorkurs` varchar(12) DEFAULT NULL,
  `VorkursZeugn1Bem` text DEFAULT NULL,
  `VorkursZeugn2Bem` text DEFAULT NULL,
  `VorkursZeugn1BemAuto` text DEFAULT NULL,
  `VorkursZeugn2BemAuto` text DEFAULT NULL,
  PRIMARY KEY (`SchuelerNr`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8 COLLATE=utf8_general_ci;

DROP TABLE IF EXISTS `schueler_punkte`;
CREATE TABLE `schueler_punkte` (
  `id` int(11) unsigned NOT NULL AUTO_INCREMENT,
  `SchuelerNr` varchar(10) NOT NULL DEFAULT '',
  `KurseEingebracht` int(11) DEFAULT NULL,
  `Block1` smallint(6) DEFAULT NULL,
  `Block2` smallint(6) DEFAULT NULL,
  `Block3` smallint(6) DEFAULT NULL,
  `PSBlock1` smallint(6) DEFAULT NULL,
  `GesamtPunkte` smallint(6) DEFAULT NULL,
  `Durchschnitt` float DEFAULT NULL,
  `ErfuellteBedingungen` smallint(6) DEFAULT NULL,
  PRIMARY KEY (`id`)
) ENGINE=MyISAM DEFAULT CHARSET=utf8 COLLATE=utf8_general_ci;

DROP TABLE IF EXISTS `sessions`;
CREATE TABLE `sessions` (
  `id` int(11) unsigned NOT NULL AUTO_INCREMENT,
  `ip` varchar(255) DEFAULT NULL,
  `userid` int(11) DEFAULT NULL,
  `timestamp` timestamp NULL DEFAULT NULL ON UPDATE current_timestamp(),
  `active` tinyint(1) DEFAULT '0',
  PRIMARY KEY (`id`)
) ENGINE=MyISAM DEFAULT CHARSET=utf8 COLLATE=utf8_general_ci;

DROP TABLE IF EXISTS `sfilter`;
CREATE TABLE `sfilter` (
  `ID` varchar(30) NOT NULL DEFAULT '',
  `Description` varchar(50) DEFAULT NULL,
  `XMLContent` text DEFAULT NULL,
  `LastUsed` datetime DEFAULT NULL,
  PRIMARY KEY (`ID`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8 COLLATE=utf8_general_ci;

DROP TABLE IF EXISTS `sld`;
CREATE TABLE `sld` (
  `SchuelerNr` varchar(10) NOT NULL DEFAULT '',
  `ID` int(11) NOT NULL AUTO_INCREMENT,
  `SortKey` varchar(10) DEFAULT NULL,
  `Elfer` tinyint(1) DEFAULT '0',
  `Fach` varchar(2) COLLATE utf8_bin NOT NULL DEFAULT '',
  `Typ` smallint(6) DEFAULT '6',
  `Von` smallint(6) DEFAULT '1',
  `Bis` smallint(6) DEFAULT '4',
  `Wunsch1` varchar(10) COLLATE utf8_bin DEFAULT NULL,
  `Wunsch2` varchar(10) COLLATE utf8_bin DEFAULT NULL,
  `Wunsch3` varchar(10) COLLATE utf8_bin DEFAULT NULL,
  `Funktion` smallint(6) DEFAULT '0',
  `Kennz` varchar(10) DEFAULT NULL,
  `Art` smallint(6) DEFAULT '0',
  `Kurs` varchar(10) COLLATE utf8_bin DEFAULT NULL,
  `AnfKurs` varchar(10) COLLATE utf8_bin DEFAULT NULL,
  `Leistung1` smallint(6) DEFAULT NULL,
  `Leistung2` smallint(6) DEFAULT NULL,
  `Leistung3` smallint(6) DEFAULT NULL,
  `Leistung4` smallint(6) DEFAULT NULL,
  `Eingebracht1` smallint(6) DEFAULT '0',
  `Eingebracht2` smallint(6) DEFAULT '0',
  `Eingebracht3` smallint(6) DEFAULT '0',
  `Eingebracht4` smallint(6) DEFAULT '0',
  `PVFach1` varchar(2) COLLATE utf8_bin DEFAULT NULL,
  `PVFach2` varchar(2) COLLATE utf8_bin DEFAULT NULL,
  `PVFach3` varchar(2) COLLATE utf8_bin DEFAULT NULL,
  `PVFach4` varchar(2) COLLATE utf8_bin DEFAULT NULL,
  `FHREingebr1` smallint(6) DEFAULT '0',
  `FHREingebr2` smallint(6) DEFAULT '0',
  `FHREingebr3` smallint(6) DEFAULT '0',
  `FHREingebr4` smallint(6) DEFAULT '0',
  `lastmodified` timestamp NULL DEFAULT current_timestamp() ON UPDATE current_timestamp(),
  PRIMARY KEY (`SchuelerNr`,`ID`),
  KEY `ID` (`ID`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8 COLLATE=utf8_general_ci;

DROP TABLE IF EXISTS `sozialv`;
CREATE TABLE `sozialv` (
  `Eintrag` varchar(100) DEFAULT NULL,
  `Kurzform` varchar(10) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8 COLLATE=utf8_general_ci;

DROP TABLE IF EXISTS `sperre`;
CREATE TABLE `sperre` (
  `Benutzer` varchar(50) NOT NULL DEFAULT '',
  PRIMARY KEY (`Benutzer`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8 COLLATE=utf8_general_ci;

DROP TABLE IF EXISTS `sportarten`;
CREATE TABLE `sportarten` (
  `Kuerzel` varchar(2) NOT NULL DEFAULT '',
  `Bezeichnung` varchar(30) DEFAULT NULL,
  `Individual` tinyint(1) DEFAULT NULL,
  PRIMARY KEY (`Kuerzel`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8 COLLATE=utf8_general_ci;

DROP TABLE IF EXISTS `sprachen`;
CREATE TABLE `sprachen` (
  `SchuelerNr` varchar(10) NOT NULL DEFAULT '',
  `Von` smallint(6) NOT NULL DEFAULT '1',
  `Bis` smallint(6) NOT NULL DEFAULT '13',
  `Fach` varchar(2) COLLATE utf8_bin DEFAULT NULL,
  `Note10` smallint(6) DEFAULT NULL,
  `Note111` smallint(6) DEFAULT NULL,
  `Note112` smallint(6) DEFAULT NULL,
  `Typ` smallint(6) DEFAULT NULL,
  `AnzeigeImZeugnis` tinyint(1) DEFAULT NULL,
  `id` int(11) unsigned NOT NULL AUTO_INCREMENT,
  `NoteVorkurs1` smallint(6) DEFAULT NULL,
  `NoteVorkurs2` smallint(6) DEFAULT NULL,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8 COLLATE=utf8_general_ci;

DROP TABLE IF EXISTS `stunden`;
CREATE TABLE `stunden` (
  `Leiste` varchar(10) COLLATE utf8_bin NOT NULL DEFAULT '',
  `Tag` smallint(6) NOT NULL DEFAULT '0',
  `Stunde` smallint(6) NOT NULL DEFAULT '0',
  `Zusatz` varchar(20) DEFAULT NULL,
  `Kernstunde` tinyint(1) DEFAULT NULL,
  PRIMARY KEY (`Leiste`,`Tag`,`Stunde`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8 COLLATE=utf8_general_ci;

DROP TABLE IF EXISTS `themen`;
CREATE TABLE `themen` (
  `Kuerzel` varchar(10) COLLATE utf8_bin NOT NULL DEFAULT '',
  `Fach` varchar(2) COLLATE utf8_bin NOT NULL DEFAULT '',
  `Kennung` varchar(10) NOT NULL,
  `Bez` varchar(80) DEFAULT NULL,
  `SortKey` varchar(10) DEFAULT NULL,
  `Sportart` varchar(2) COLLATE utf8_bin DEFAULT NULL,
  PRIMARY KEY (`Kuerzel`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8 COLLATE=utf8_general_ci;

DROP TABLE IF EXISTS `tzr`;
CREATE TABLE `tzr` (
  `TagZeitRaum` varchar(10) COLLATE utf8_bin NOT NULL DEFAULT '',
  `Tag` date DEFAULT NULL,
  `Zeit` time DEFAULT NULL,
  `Raum` varchar(10) COLLATE utf8_bin DEFAULT NULL,
  PRIMARY KEY (`TagZeitRaum`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8 COLLATE=utf8_general_ci;

DROP TABLE IF EXISTS `valenzen`;
CREATE TABLE `valenzen` (
  `KursID` int(11) NOT NULL,
  `Fach` varchar(2) COLLATE utf8_bin NOT NULL DEFAULT '',
  `Anfang` smallint(6) NOT NULL DEFAULT '1',
  `Ende` smallint(6) DEFAULT '4',
  `SortKey` varchar(10) DEFAULT NULL,
  `Thema1` varchar(10) COLLATE utf8_bin DEFAULT NULL,
  `Verwend1` smallint(6) DEFAULT '4',
  `Thema2` varchar(10) COLLATE utf8_bin DEFAULT NULL,
  `Verwend2` smallint(6) DEFAULT '4',
  `Thema3` varchar(10) COLLATE utf8_bin DEFAULT NULL,
  `Verwend3` smallint(6) DEFAULT '4',
  `Thema4` varchar(10) COLLATE utf8_bin DEFAULT NULL,
  `Verwend4` smallint(6) DEFAULT '4',
  `ThemaText1` varchar(80) DEFAULT NULL,
  `ThemaText2` varchar(80) DEFAULT NULL,
  `ThemaText3` varchar(80) DEFAULT NULL,
  `ThemaText4` varchar(80) DEFAULT NULL,
  PRIMARY KEY (`KursID`,`Fach`,`Anfang`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8 COLLATE=utf8_general_ci;

DROP TABLE IF EXISTS `wahlinfo`;
CREATE TABLE `wahlinfo` (
  `SchuelerNr` varchar(10) NOT NULL DEFAULT '',
  `SA1` varchar(10) COLLATE utf8_bin DEFAULT NULL,
  `SA2` varchar(10) COLLATE utf8_bin DEFAULT NULL,
  `SA3` varchar(10) COLLATE utf8_bin DEFAULT NULL,
  `SA4` varchar(10) COLLATE utf8_bin DEFAULT NULL,
  PRIMARY KEY (`SchuelerNr`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8 COLLATE=utf8_general_ci;

DROP TABLE IF EXISTS `zeugnbemerk`;
CREATE TABLE `zeugnbemerk` (
  `Eintrag` text DEFAULT NULL,
  `Kurzform` varchar(25) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8 COLLATE=utf8_general_ci;

-- foreign keys (the same set as the steps 17 to 18 and 19 to 20 create)
ALTER TABLE `abgeschlfaecher`
  ADD CONSTRAINT `ref_abgeschlfaecher_SchuelerNr` FOREIGN KEY (`SchuelerNr`) REFERENCES `schueler` (`SchuelerNr`) ON DELETE CASCADE ON UPDATE CASCADE;
ALTER TABLE `belfaecher`
  ADD CONSTRAINT `ref_belfaecher_SchuelerNr` FOREIGN KEY (`SchuelerNr`) REFERENCES `schueler` (`SchuelerNr`) ON DELETE CASCADE ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_belfaecher_Fach` FOREIGN KEY (`Fach`) REFERENCES `faecher` (`Kuerzel`) ON DELETE CASCADE ON UPDATE CASCADE;
ALTER TABLE `fachvorgaben`
  ADD CONSTRAINT `ref_fachvorgaben_Fach` FOREIGN KEY (`Fach`) REFERENCES `faecher` (`Kuerzel`) ON DELETE CASCADE ON UPDATE CASCADE;
ALTER TABLE `klassenlehrer`
  ADD CONSTRAINT `ref_klassenlehrer_Lehrer` FOREIGN KEY (`Lehrer`) REFERENCES `lehrer` (`Kuerzel`) ON DELETE CASCADE ON UPDATE CASCADE;
ALTER TABLE `kurse`
  ADD CONSTRAINT `ref_kurse_Fach` FOREIGN KEY (`Fach`) REFERENCES `faecher` (`Kuerzel`) ON DELETE NO ACTION ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_kurse_Bilingual` FOREIGN KEY (`Bilingual`) REFERENCES `faecher` (`Kuerzel`) ON DELETE SET NULL ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_kurse_Lehrer` FOREIGN KEY (`Lehrer`) REFERENCES `lehrer` (`Kuerzel`) ON DELETE SET NULL ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_kurse_Leiste1` FOREIGN KEY (`Leiste1`) REFERENCES `leisten` (`Kuerzel`) ON DELETE SET NULL ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_kurse_AnfLeiste1` FOREIGN KEY (`AnfLeiste1`) REFERENCES `leisten` (`Kuerzel`) ON DELETE SET NULL ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_kurse_Leiste2` FOREIGN KEY (`Leiste2`) REFERENCES `leisten` (`Kuerzel`) ON DELETE SET NULL ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_kurse_AnfLeiste2` FOREIGN KEY (`AnfLeiste2`) REFERENCES `leisten` (`Kuerzel`) ON DELETE SET NULL ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_kurse_Pruefungsgruppe` FOREIGN KEY (`Pruefungsgruppe`) REFERENCES `pgr` (`Kuerzel`) ON DELETE SET NULL ON UPDATE CASCADE;
ALTER TABLE `lehrersperren`
  ADD CONSTRAINT `ref_lehrersperren_Lehrer` FOREIGN KEY (`Lehrer`) REFERENCES `lehrer` (`Kuerzel`) ON DELETE CASCADE ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_lehrersperren_Leiste` FOREIGN KEY (`Leiste`) REFERENCES `leisten` (`Kuerzel`) ON DELETE CASCADE ON UPDATE CASCADE;
ALTER TABLE `leistg11`
  ADD CONSTRAINT `ref_leistg11_SchuelerNr` FOREIGN KEY (`SchuelerNr`) REFERENCES `schueler` (`SchuelerNr`) ON DELETE CASCADE ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_leistg11_Fach` FOREIGN KEY (`Fach`) REFERENCES `faecher` (`Kuerzel`) ON DELETE CASCADE ON UPDATE CASCADE;
ALTER TABLE `leistg11lehrer`
  ADD CONSTRAINT `ref_leistg11lehrer_Fach` FOREIGN KEY (`Fach`) REFERENCES `faecher` (`Kuerzel`) ON DELETE CASCADE ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_leistg11lehrer_Lehrer1` FOREIGN KEY (`Lehrer1`) REFERENCES `lehrer` (`Kuerzel`) ON DELETE SET NULL ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_leistg11lehrer_Lehrer2` FOREIGN KEY (`Lehrer2`) REFERENCES `lehrer` (`Kuerzel`) ON DELETE SET NULL ON UPDATE CASCADE;
ALTER TABLE `leistvorkurse`
  ADD CONSTRAINT `ref_leistvorkurse_SchuelerNr` FOREIGN KEY (`SchuelerNr`) REFERENCES `schueler` (`SchuelerNr`) ON DELETE CASCADE ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_leistvorkurse_Fach` FOREIGN KEY (`Fach`) REFERENCES `faecher` (`Kuerzel`) ON DELETE CASCADE ON UPDATE CASCADE;
ALTER TABLE `leistvorkurselehrer`
  ADD CONSTRAINT `ref_leistvorkurselehrer_Fach` FOREIGN KEY (`Fach`) REFERENCES `faecher` (`Kuerzel`) ON DELETE CASCADE ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_leistvorkurselehrer_Lehrer1` FOREIGN KEY (`Lehrer1`) REFERENCES `lehrer` (`Kuerzel`) ON DELETE SET NULL ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_leistvorkurselehrer_Lehrer2` FOREIGN KEY (`Lehrer2`) REFERENCES `lehrer` (`Kuerzel`) ON DELETE SET NULL ON UPDATE CASCADE;
ALTER TABLE `mfp`
  ADD CONSTRAINT `ref_mfp_SchuelerNr1` FOREIGN KEY (`SchuelerNr1`) REFERENCES `schueler` (`SchuelerNr`) ON DELETE SET NULL ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_mfp_SchuelerNr2` FOREIGN KEY (`SchuelerNr2`) REFERENCES `schueler` (`SchuelerNr`) ON DELETE SET NULL ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_mfp_SchuelerNr3` FOREIGN KEY (`SchuelerNr3`) REFERENCES `schueler` (`SchuelerNr`) ON DELETE SET NULL ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_mfp_Pruefungsgruppe` FOREIGN KEY (`Pruefungsgruppe`) REFERENCES `pgr` (`Kuerzel`) ON DELETE CASCADE ON UPDATE CASCADE;
ALTER TABLE `pgr`
  ADD CONSTRAINT `ref_pgr_Fach` FOREIGN KEY (`Fach`) REFERENCES `faecher` (`Kuerzel`) ON DELETE SET NULL ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_pgr_Pruefer` FOREIGN KEY (`Pruefer`) REFERENCES `lehrer` (`Kuerzel`) ON DELETE SET NULL ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_pgr_Protokollant` FOREIGN KEY (`Protokollant`) REFERENCES `lehrer` (`Kuerzel`) ON DELETE SET NULL ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_pgr_FPL` FOREIGN KEY (`FPL`) REFERENCES `lehrer` (`Kuerzel`) ON DELETE SET NULL ON UPDATE CASCADE;
ALTER TABLE `pkurse`
  ADD CONSTRAINT `ref_pkurse_SchuelerNr` FOREIGN KEY (`SchuelerNr`) REFERENCES `schueler` (`SchuelerNr`) ON DELETE CASCADE ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_pkurse_Fach` FOREIGN KEY (`Fach`) REFERENCES `faecher` (`Kuerzel`) ON DELETE CASCADE ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_pkurse_PGR` FOREIGN KEY (`PGR`) REFERENCES `pgr` (`Kuerzel`) ON DELETE SET NULL ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_pkurse_TagZeitRaum` FOREIGN KEY (`TagZeitRaum`) REFERENCES `tzr` (`TagZeitRaum`) ON DELETE SET NULL ON UPDATE CASCADE;
ALTER TABLE `schueler`
  ADD CONSTRAINT `ref_schueler_Tutor` FOREIGN KEY (`Tutor`) REFERENCES `lehrer` (`Kuerzel`) ON DELETE SET NULL ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_schueler_Herkunft` FOREIGN KEY (`Herkunft`) REFERENCES `herkunft` (`Schluessel`) ON DELETE SET NULL ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_schueler_Nation` FOREIGN KEY (`Nation`) REFERENCES `nationen` (`Kuerzel`) ON DELETE SET NULL ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_schueler_Religion` FOREIGN KEY (`Religion`) REFERENCES `religionen` (`Kuerzel`) ON DELETE SET NULL ON UPDATE CASCADE;
ALTER TABLE `sld`
  ADD CONSTRAINT `ref_sld_SchuelerNr` FOREIGN KEY (`SchuelerNr`) REFERENCES `schueler` (`SchuelerNr`) ON DELETE CASCADE ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_sld_Fach` FOREIGN KEY (`Fach`) REFERENCES `faecher` (`Kuerzel`) ON DELETE NO ACTION ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_sld_PVFach1` FOREIGN KEY (`PVFach1`) REFERENCES `faecher` (`Kuerzel`) ON DELETE SET NULL ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_sld_PVFach2` FOREIGN KEY (`PVFach2`) REFERENCES `faecher` (`Kuerzel`) ON DELETE SET NULL ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_sld_PVFach3` FOREIGN KEY (`PVFach3`) REFERENCES `faecher` (`Kuerzel`) ON DELETE SET NULL ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_sld_PVFach4` FOREIGN KEY (`PVFach4`) REFERENCES `faecher` (`Kuerzel`) ON DELETE SET NULL ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_sld_Kurs` FOREIGN KEY (`Kurs`) REFERENCES `kurse` (`Kuerzel`) ON DELETE SET NULL ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_sld_AnfKurs` FOREIGN KEY (`AnfKurs`) REFERENCES `kurse` (`Kuerzel`) ON DELETE SET NULL ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_sld_Wunsch1` FOREIGN KEY (`Wunsch1`) REFERENCES `kurse` (`Kuerzel`) ON DELETE SET NULL ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_sld_Wunsch2` FOREIGN KEY (`Wunsch2`) REFERENCES `kurse` (`Kuerzel`) ON DELETE SET NULL ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_sld_Wunsch3` FOREIGN KEY (`Wunsch3`) REFERENCES `kurse` (`Kuerzel`) ON DELETE SET NULL ON UPDATE CASCADE;
ALTER TABLE `sprachen`
  ADD CONSTRAINT `ref_sprachen_SchuelerNr` FOREIGN KEY (`SchuelerNr`) REFERENCES `schueler` (`SchuelerNr`) ON DELETE CASCADE ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_sprachen_Fach` FOREIGN KEY (`Fach`) REFERENCES `faecher` (`Kuerzel`) ON DELETE SET NULL ON UPDATE CASCADE;
ALTER TABLE `stunden`
  ADD CONSTRAINT `ref_stunden_Leiste` FOREIGN KEY (`Leiste`) REFERENCES `leisten` (`Kuerzel`) ON DELETE CASCADE ON UPDATE CASCADE;
ALTER TABLE `themen`
  ADD CONSTRAINT `ref_themen_Fach` FOREIGN KEY (`Fach`) REFERENCES `faecher` (`Kuerzel`) ON DELETE NO ACTION ON UPDATE CASCADE;
ALTER TABLE `tzr`
  ADD CONSTRAINT `ref_tzr_Raeume` FOREIGN KEY (`Raum`) REFERENCES `raeume` (`Kuerzel`) ON DELETE SET NULL ON UPDATE CASCADE;
ALTER TABLE `valenzen`
  ADD CONSTRAINT `ref_valenzen_Fach` FOREIGN KEY (`Fach`) REFERENCES `faecher` (`Kuerzel`) ON DELETE CASCADE ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_valenzen_Thema1` FOREIGN KEY (`Thema1`) REFERENCES `themen` (`Kuerzel`) ON DELETE SET NULL ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_valenzen_Thema2` FOREIGN KEY (`Thema2`) REFERENCES `themen` (`Kuerzel`) ON DELETE SET NULL ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_valenzen_Thema3` FOREIGN KEY (`Thema3`) REFERENCES `themen` (`Kuerzel`) ON DELETE SET NULL ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_valenzen_Thema4` FOREIGN KEY (`Thema4`) REFERENCES `themen` (`Kuerzel`) ON DELETE SET NULL ON UPDATE CASCADE;
ALTER TABLE `wahlinfo`
  ADD CONSTRAINT `ref_wahlinfo_SchuelerNr` FOREIGN KEY (`SchuelerNr`) REFERENCES `schueler` (`SchuelerNr`) ON DELETE CASCADE ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_wahlinfo_SA1` FOREIGN KEY (`SA1`) REFERENCES `themen` (`Kuerzel`) ON DELETE SET NULL ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_wahlinfo_SA2` FOREIGN KEY (`SA2`) REFERENCES `themen` (`Kuerzel`) ON DELETE SET NULL ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_wahlinfo_SA3` FOREIGN KEY (`SA3`) REFERENCES `themen` (`Kuerzel`) ON DELETE SET NULL ON UPDATE CASCADE,
  ADD CONSTRAINT `ref_wahlinfo_SA4` FOREIGN KEY (`SA4`) REFERENCES `themen` (`Kuerzel`) ON DELETE SET NULL ON UPDATE CASCADE;

INSERT INTO `info` (`KeyValue`, `Memo1`) VALUES ('DatenVersionMySQL', '17')
  ON DUPLICATE KEY UPDATE `Memo1` = '17';

SET FOREIGN_KEY_CHECKS = 1;
