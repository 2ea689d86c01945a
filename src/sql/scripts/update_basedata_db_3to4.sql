-- Base-data step 3 to 4: the activity log.

SET FOREIGN_KEY_CHECKS = 0;

CREATE TABLE IF NOT EXISTS `log` (
  `id` int(10) unsigned NOT NULL AUTO_INCREMENT,
  `benutzer_id` int(11) DEFAULT NULL,
  `typ` int(11) DEFAULT NULL,
  `aktion` int(11) DEFAULT NULL,
  `bezeichnung` varchar(255) DEFAULT NULL,
  `wert` varchar(255) DEFAULT NULL,
  `jahrgang` int(11) DEFAULT NULL,
  `created` timestamp NULL DEFAULT NULL,
  `updated` timestamp NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`id`)
) ENGINE=MyISAM DEFAULT CHARSET=utf8;

SET FOREIGN_KEY_CHECKS = 1;

INSERT INTO `info` (`KeyValue`, `Memo1`) VALUES ('DatenVersionBase', '4')
  ON DUPLICATE KEY UPDATE `Memo1` = '4';
