-- Archive step 4 to 5: FHR error text, change stamp and identity of the pupils.

ALTER TABLE `schueler`
  MODIFY `FHRFehler` text DEFAULT NULL,
  ADD COLUMN IF NOT EXISTS `lastmodified` timestamp NULL DEFAULT current_timestamp() ON UPDATE current_timestamp(),
  ADD COLUMN IF NOT EXISTS `guid` char(36) DEFAULT NULL;

INSERT INTO `info` (`KeyValue`, `Memo1`) VALUES ('DatenVersionAblage', '5')
  ON DUPLICATE KEY UPDATE `Memo1` = '5';
