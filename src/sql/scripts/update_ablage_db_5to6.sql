-- Archive step 5 to 6: the archive keeps the pupils' tables only, without keys between them;
-- an archived pupil gets a new identity when it is taken over again.

SET FOREIGN_KEY_CHECKS = 0;

ALTER TABLE `abgeschlfaecher`
  DROP FOREIGN KEY IF EXISTS `ref_abgeschlfaecher_SchuelerNr`;
ALTER TABLE `belfaecher`
  DROP FOREIGN KEY IF EXISTS `ref_belfaecher_SchuelerNr`,
  DROP FOREIGN KEY IF EXISTS `ref_belfaecher_Fach`;
ALTER TABLE `leistg11`
  DROP FOREIGN KEY IF EXISTS `ref_leistg11_SchuelerNr`,
  DROP FOREIGN KEY IF EXISTS `ref_leistg11_Fach`;
ALTER TABLE `leistvorkurse`
  DROP FOREIGN KEY IF EXISTS `ref_leistvorkurse_SchuelerNr`,
  DROP FOREIGN KEY IF EXISTS `ref_leistvorkurse_Fach`;
ALTER TABLE `leistvorkurselehrer`
  DROP FOREIGN KEY IF EXISTS `ref_leistvorkurselehrer_Fach`,
  DROP FOREIGN KEY IF EXISTS `ref_leistvorkurselehrer_Lehrer1`,
  DROP FOREIGN KEY IF EXISTS `ref_leistvorkurselehrer_Lehrer2`;
ALTER TABLE `pkurse`
  DROP FOREIGN KEY IF EXISTS `ref_pkurse_SchuelerNr`,
  DROP FOREIGN KEY IF EXISTS `ref_pkurse_Fach`,
  DROP FOREIGN KEY IF EXISTS `ref_pkurse_PGR`,
  DROP FOREIGN KEY IF EXISTS `ref_pkurse_TagZeitRaum`;
ALTER TABLE `schueler`
  DROP FOREIGN KEY IF EXISTS `ref_schueler_Tutor`,
  DROP FOREIGN KEY IF EXISTS `ref_schueler_Herkunft`,
  DROP FOREIGN KEY IF EXISTS `ref_schueler_Nation`,
  DROP FOREIGN KEY IF EXISTS `ref_schueler_Religion`;
ALTER TABLE `sld`
  DROP FOREIGN KEY IF EXISTS `ref_sld_SchuelerNr`,
  DROP FOREIGN KEY IF EXISTS `ref_sld_Fach`,
  DROP FOREIGN KEY IF EXISTS `ref_sld_PVFach1`,
  DROP FOREIGN KEY IF EXISTS `ref_sld_PVFach2`,
  DROP FOREIGN KEY IF EXISTS `ref_sld_PVFach3`,
  DROP FOREIGN KEY IF EXISTS `ref_sld_PVFach4`,
  DROP FOREIGN KEY IF EXISTS `ref_sld_Kurs`,
  DROP FOREIGN KEY IF EXISTS `ref_sld_AnfKurs`,
  DROP FOREIGN KEY IF EXISTS `ref_sld_Wunsch1`,
  DROP FOREIGN KEY IF EXISTS `ref_sld_Wunsch2`,
  DROP FOREIGN KEY IF EXISTS `ref_sld_Wunsch3`;
ALTER TABLE `sprachen`
  DROP FOREIGN KEY IF EXISTS `ref_sprachen_SchuelerNr`,
  DROP FOREIGN KEY IF EXISTS `ref_sprachen_Fach`;
ALTER TABLE `wahlinfo`
  DROP FOREIGN KEY IF EXISTS `ref_wahlinfo_SchuelerNr`,
  DROP FOREIGN KEY IF EXISTS `ref_wahlinfo_SA1`,
  DROP FOREIGN KEY IF EXISTS `ref_wahlinfo_SA2`,
  DROP FOREIGN KEY IF EXISTS `ref_wahlinfo_SA3`,
  DROP FOREIGN KEY IF EXISTS `ref_wahlinfo_SA4`;

DROP TABLE IF EXISTS `arbeitsv`;
DROP TABLE IF EXISTS `fachvorgaben`;
DROP TABLE IF EXISTS `faecher`;
DROP TABLE IF EXISTS `herkunft`;
DROP TABLE IF EXISTS `klassenlehrer`;
DROP TABLE IF EXISTS `kurse`;
DROP TABLE IF EXISTS `lehrer`;
DROP TABLE IF EXISTS `lehrersperren`;
DROP TABLE IF EXISTS `leisten`;
DROP TABLE IF EXISTS `leistg11lehrer`;
DROP TABLE IF EXISTS `mfp`;
DROP TABLE IF EXISTS `nationen`;
DROP TABLE IF EXISTS `pgr`;
DROP TABLE IF EXISTS `raeume`;
DROP TABLE IF EXISTS `religionen`;
DROP TABLE IF EXISTS `sfilter`;
DROP TABLE IF EXISTS `sozialv`;
DROP TABLE IF EXISTS `sperre`;
DROP TABLE IF EXISTS `sportarten`;
DROP TABLE IF EXISTS `stunden`;
DROP TABLE IF EXISTS `themen`;
DROP TABLE IF EXISTS `tzr`;
DROP TABLE IF EXISTS `valenzen`;
DROP TABLE IF EXISTS `zeugnbemerk`;

UPDATE `schueler` SET `guid` = NULL;

SET FOREIGN_KEY_CHECKS = 1;

INSERT INTO `info` (`KeyValue`, `Memo1`) VALUES ('DatenVersionAblage', '6')
  ON DUPLICATE KEY UPDATE `Memo1` = '6';
