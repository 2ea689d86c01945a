-- Base-data step 1 to 2: the year-group tables the base-data database got at
-- its creation go; the first user tables come.

SET FOREIGN_KEY_CHECKS = 0;

DROP TABLE IF EXISTS `abgeschlfaecher`, `arbeitsv`, `belfaecher`, `fachvorgaben`, `faecher`, `herkunft`,
  `klassenlehrer`, `kurse`, `lehrer`, `lehrersperren`, `leisten`, `leistg11`, `leistg11lehrer`, `mfp`,
  `nationen`, `pgr`, `pkurse`, `raeume`, `religionen`, `schueler`, `schueler_punkte`, `sld`, `sozialv`,
  `sperre`, `sportarten`, `sprachen`, `stunden`, `themen`, `tzr`, `valenzen`, `wahlinfo`;

DROP TABLE IF EXISTS `recht`;
CREATE TABLE `recht` (
  `id` int(11) NOT NULL AUTO_INCREMENT,
  `bezeichnung` varchar(255) NOT NULL DEFAULT '',
  `beschreibung` varchar(255) DEFAULT NULL,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

DROP TABLE IF EXISTS `rolle`;
CREATE TABLE `rolle` (
  `id` int(11) NOT NULL AUTO_INCREMENT,
  `bezeichnung` varchar(255) DEFAULT NULL,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

DROP TABLE IF EXISTS `benutzer`;
CREATE TABLE `benutzer` (
  `id` int(10) unsigned NOT NULL AUTO_INCREMENT,
  `name` varchar(20) DEFAULT NULL,
  `passwort` varchar(255) DEFAULT NULL,
  `rolle_id` int(11) DEFAULT NULL,
  PRIMARY KEY (`id`),
  UNIQUE KEY `UK_benutzer_Name` (`name`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

DROP TABLE IF EXISTS `rollerecht`;
CREATE TABLE `rollerecht` (
  `id` int(11) NOT NULL AUTO_INCREMENT,
  `rolle_id` int(11) NOT NULL,
  `recht_id` int(11) NOT NULL,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

INSERT INTO `recht` (`id`, `bezeichnung`, `beschreibung`) VALUES
  (1, 'Administrative Rechte', 'alle Rechte'),
  (999, 'keine Rechte', 'keine Rechte');
INSERT INTO `rolle` (`id`, `bezeichnung`) VALUES (1, 'Admin'), (999, 'Keine Rechte');
-- The password is set from the installation's initial password at the first connection.
INSERT INTO `benutzer` (`id`, `name`, `passwort`, `rolle_id`) VALUES (1, 'Admin', NULL, 1);
INSERT INTO `rollerecht` (`rolle_id`, `recht_id`) VALUES (1, 1), (999, 999);

SET FOREIGN_KEY_CHECKS = 1;

INSERT INTO `info` (`KeyValue`, `Memo1`) VALUES ('DatenVersionBase', '2')
  ON DUPLICATE KEY UPDATE `Memo1` = '2';
