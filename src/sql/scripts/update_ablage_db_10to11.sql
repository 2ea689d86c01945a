-- Archive step 10 to 11: change stamps, preparatory-course remarks, kind of a preparatory course.

ALTER TABLE `sld`
  ADD COLUMN IF NOT EXISTS `lastmodified` timestamp NULL DEFAULT current_timestamp() ON UPDATE current_timestamp();
ALTER TABLE `leistg11`
  ADD COLUMN IF NOT EXISTS `lastmodified` timestamp NULL DEFAULT current_timestamp() ON UPDATE current_timestamp();
ALTER TABLE `leistvorkurse`
  ADD COLUMN IF NOT EXISTS `fachart` int(11) NOT NULL DEFAULT '0' AFTER `wiederholung`,
  ADD COLUMN IF NOT EXISTS `lastmodified` timestamp NULL DEFAULT current_timestamp() ON UPDATE current_timestamp();
ALTER TABLE `schueler`
  ADD COLUMN IF NOT EXISTS `KlasseVorkurs` varchar(12) DEFAULT NULL,
  ADD COLUMN IF NOT EXISTS `VorkursZeugn1Bem` text DEFAULT NULL,
  ADD COLUMN IF NOT EXISTS `VorkursZeugn2Bem` text DEFAULT NULL,
  ADD COLUMN IF NOT EXISTS `VorkursZeugn1BemAuto` text DEFAULT NULL,
  ADD COLUMN IF NOT EXISTS `VorkursZeugn2BemAuto` text DEFAULT NULL;

INSERT INTO `info` (`KeyValue`, `Memo1`) VALUES ('DatenVersionAblage', '11')
  ON DUPLICATE KEY UPDATE `Memo1` = '11';
