-- Archive step 11 to 12: abbreviations compare exactly, as in the year group.

ALTER TABLE `belfaecher`
  MODIFY `Fach` varchar(2) COLLATE utf8_bin NOT NULL DEFAULT '';
ALTER TABLE `leistg11`
  MODIFY `Fach` varchar(2) COLLATE utf8_bin DEFAULT NULL;
ALTER TABLE `leistvorkurse`
  MODIFY `Fach` varchar(2) COLLATE utf8_bin DEFAULT NULL;
ALTER TABLE `pkurse`
  MODIFY `Fach` varchar(2) COLLATE utf8_bin DEFAULT NULL,
  MODIFY `PGR` varchar(10) COLLATE utf8_bin DEFAULT NULL,
  MODIFY `TagZeitRaum` varchar(10) COLLATE utf8_bin DEFAULT NULL;
ALTER TABLE `schueler`
  MODIFY `Religion` varchar(2) COLLATE utf8_bin DEFAULT NULL,
  MODIFY `Tutor` varchar(10) COLLATE utf8_bin DEFAULT NULL;
ALTER TABLE `sld`
  MODIFY `Fach` varchar(2) COLLATE utf8_bin NOT NULL DEFAULT '',
  MODIFY `Wunsch1` varchar(10) COLLATE utf8_bin DEFAULT NULL,
  MODIFY `Wunsch2` varchar(10) COLLATE utf8_bin DEFAULT NULL,
  MODIFY `Wunsch3` varchar(10) COLLATE utf8_bin DEFAULT NULL,
  MODIFY `Kurs` varchar(10) COLLATE utf8_bin DEFAULT NULL,
  MODIFY `AnfKurs` varchar(10) COLLATE utf8_bin DEFAULT NULL,
  MODIFY `PVFach1` varchar(2) COLLATE utf8_bin DEFAULT NULL,
  MODIFY `PVFach2` varchar(2) COLLATE utf8_bin DEFAULT NULL,
  MODIFY `PVFach3` varchar(2) COLLATE utf8_bin DEFAULT NULL,
  MODIFY `PVFach4` varchar(2) COLLATE utf8_bin DEFAULT NULL;
ALTER TABLE `wahlinfo`
  MODIFY `SA1` varchar(10) COLLATE utf8_bin DEFAULT NULL,
  MODIFY `SA2` varchar(10) COLLATE utf8_bin DEFAULT NULL,
  MODIFY `SA3` varchar(10) COLLATE utf8_bin DEFAULT NULL,
  MODIFY `SA4` varchar(10) COLLATE utf8_bin DEFAULT NULL;

INSERT INTO `info` (`KeyValue`, `Memo1`) VALUES ('DatenVersionAblage', '12')
  ON DUPLICATE KEY UPDATE `Memo1` = '12';
