-- Schema step 19 to 20: every foreign key dropped and created again.

SET FOREIGN_KEY_CHECKS = 0;

ALTER TABLE `abgeschlfaecher`
  DROP FOREIGN KEY IF EXISTS `ref_abgeschlfaecher_SchuelerNr`;
ALTER TABLE `belfaecher`
  DROP FOREIGN KEY IF EXISTS `ref_belfaecher_SchuelerNr`,
  DROP FOREIGN KEY IF EXISTS `ref_belfaecher_Fach`;
ALTER TABLE `fachvorgaben`
  DROP FOREIGN KEY IF EXISTS `ref_fachvorgaben_Fach`;
ALTER TABLE `klassenlehrer`
  DROP FOREIGN KEY IF EXISTS `ref_klassenlehrer_Lehrer`;
ALTER TABLE `kurse`
  DROP FOREIGN KEY IF EXISTS `ref_kurse_Fach`,
  DROP FOREIGN KEY IF EXISTS `ref_kurse_Bilingual`,
  DROP FOREIGN KEY IF EXISTS `ref_kurse_Lehrer`,
  DROP FOREIGN KEY IF EXISTS `ref_kurse_Leiste1`,
  DROP FOREIGN KEY IF EXISTS `ref_kurse_AnfLeiste1`,
  DROP FOREIGN KEY IF EXISTS `ref_kurse_Leiste2`,
  DROP FOREIGN KEY IF EXISTS `ref_kurse_AnfLeiste2`,
  DROP FOREIGN KEY IF EXISTS `ref_kurse_Pruefungsgruppe`;
ALTER TABLE `lehrersperren`
  DROP FOREIGN KEY IF EXISTS `ref_lehrersperren_Lehrer`,
  DROP FOREIGN KEY IF EXISTS `ref_lehrersperren_Leiste`;
ALTER TABLE `leistg11`
  DROP FOREIGN KEY IF EXISTS `ref_leistg11_SchuelerNr`,
  DROP FOREIGN KEY IF EXISTS `ref_leistg11_Fach`;
ALTER TABLE `leistg11lehrer`
  DROP FOREIGN KEY IF EXISTS `ref_leistg11lehrer_Fach`,
  DROP FOREIGN KEY IF EXISTS `ref_leistg11lehrer_Lehrer1`,
  DROP FOREIGN KEY IF EXISTS `ref_leistg11lehrer_Lehrer2`;
ALTER TABLE `leistvorkurse`
  DROP FOREIGN KEY IF EXISTS `ref_leistvorkurse_SchuelerNr`,
  DROP FOREIGN KEY IF EXISTS `ref_leistvorkurse_Fach`;
ALTER TABLE `leistvorkurselehrer`
  DROP FOREIGN KEY IF EXISTS `ref_leistvorkurselehrer_Fach`,
  DROP FOREIGN KEY IF EXISTS `ref_leistvorkurselehrer_Lehrer1`,
  DROP FOREIGN KEY IF EXISTS `ref_leistvorkurselehrer_Lehrer2`;
ALTER TABLE `mfp`
  DROP FOREIGN KEY IF EXISTS `ref_mfp_SchuelerNr1`,
  DROP FOREIGN KEY IF EXISTS `ref_mfp_SchuelerNr2`,
  DROP FOREIGN KEY IF EXISTS `ref_mfp_SchuelerNr3`,
  DROP FOREIGN KEY IF EXISTS `ref_mfp_Pruefungsgruppe`;
ALTER TABLE `pgr`
  DROP FOREIGN KEY IF EXISTS `ref_pgr_Fach`,
  DROP FOREIGN KEY IF EXISTS `ref_pgr_Pruefer`,
  DROP FOREIGN KEY IF EXISTS `ref_pgr_Protokollant`,
  DROP FOREIGN KEY IF EXISTS `ref_pgr_FPL`;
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
ALTER TABLE `stunden`
  DROP FOREIGN KEY IF EXISTS `ref_stunden_Leiste`;
ALTER TABLE `themen`
  DROP FOREIGN KEY IF EXISTS `ref_themen_Fach`;
ALTER TABLE `tzr`
  DROP FOREIGN KEY IF EXISTS `ref_tzr_Raeume`;
ALTER TABLE `valenzen`
  DROP FOREIGN KEY IF EXISTS `ref_valenzen_Fach`,
  DROP FOREIGN KEY IF EXISTS `ref_valenzen_Thema1`,
  DROP FOREIGN KEY IF EXISTS `ref_valenzen_Thema2`,
  DROP FOREIGN KEY IF EXISTS `ref_valenzen_Thema3`,
  DROP FOREIGN KEY IF EXISTS `ref_valenzen_Thema4`;
ALTER TABLE `wahlinfo`
  DROP FOREIGN KEY IF EXISTS `ref_wahlinfo_SchuelerNr`,
  DROP FOREIGN KEY IF EXISTS `ref_wahlinfo_SA1`,
  DROP FOREIGN KEY IF EXISTS `ref_wahlinfo_SA2`,
  DROP FOREIGN KEY IF EXISTS `ref_wahlinfo_SA3`,
  DROP FOREIGN KEY IF EXISTS `ref_wahlinfo_SA4`;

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

INSERT INTO `info` (`KeyValue`, `Memo1`) VALUES ('DatenVersionMySQL', '20')
  ON DUPLICATE KEY UPDATE `Memo1` = '20';

SET FOREIGN_KEY_CHECKS = 1;
