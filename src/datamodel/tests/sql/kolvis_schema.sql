-- The administration system's database as this program's tests build it:
-- the tables and columns the object model and the year group's comparison
-- use. Table names are lower case; every id column used in a join carries
-- a key. Later families add their tables below their heading.

-- Versions and program data
CREATE TABLE info (
  Id int(11) NOT NULL AUTO_INCREMENT,
  DBVersionMajor int(11) NOT NULL DEFAULT 0,
  DBVersionMinor int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (Id)
);

CREATE TABLE infoprogramm (
  Id int(11) NOT NULL AUTO_INCREMENT,
  Hauptversion int(11) NOT NULL DEFAULT 0,
  Nebenversion int(11) NOT NULL DEFAULT 0,
  Ausgabe int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (Id)
);

CREATE TABLE filterquery (
  ID int(11) NOT NULL AUTO_INCREMENT,
  FilterID varchar(100) DEFAULT NULL,
  UpdateCount bigint(20) NOT NULL DEFAULT 0,
  FilterBereich int(11) DEFAULT NULL,
  SQLCode mediumtext DEFAULT NULL,
  Version varchar(20) DEFAULT NULL,
  PRIMARY KEY (ID),
  KEY filterquery_filter (FilterID, FilterBereich)
);

CREATE TABLE log (
  id int(11) NOT NULL AUTO_INCREMENT,
  benutzer_id int(11) DEFAULT NULL,
  typ int(11) DEFAULT NULL,
  aktion int(11) DEFAULT NULL,
  bezeichnung varchar(255) DEFAULT NULL,
  wert varchar(255) DEFAULT NULL,
  jahrgang varchar(20) DEFAULT NULL,
  created datetime DEFAULT NULL,
  PRIMARY KEY (id),
  KEY log_benutzer (benutzer_id)
);

-- Identifiers of new objects: blocks are reserved from the one row.
CREATE TABLE oidgenerator (
  NextOID bigint(20) NOT NULL
);
INSERT INTO oidgenerator (NextOID) VALUES (1000000);

-- Ident sequences per two-digit year, and the function that hands out the
-- next number of a year.
CREATE TABLE ident (
  JAHR int(11) NOT NULL,
  SEQUENZ int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (JAHR)
);

DELIMITER $$
CREATE FUNCTION GetUniqueIdentCount(pJahr varchar(4)) RETURNS int(11)
MODIFIES SQL DATA
BEGIN
  DECLARE n int;
  INSERT INTO ident (JAHR, SEQUENZ) VALUES (CAST(pJahr AS SIGNED), 0)
    ON DUPLICATE KEY UPDATE SEQUENZ = SEQUENZ;
  UPDATE ident SET SEQUENZ = SEQUENZ + 1 WHERE JAHR = CAST(pJahr AS SIGNED);
  SELECT SEQUENZ INTO n FROM ident WHERE JAHR = CAST(pJahr AS SIGNED);
  RETURN n;
END$$
DELIMITER ;

-- Users, roles and rights of the administration system
CREATE TABLE rolle (
  Id int(11) NOT NULL,
  Bezeichnung varchar(100) DEFAULT NULL,
  PRIMARY KEY (Id)
);

CREATE TABLE recht (
  Id int(11) NOT NULL,
  Bezeichnung varchar(100) DEFAULT NULL,
  Beschreibung varchar(255) DEFAULT NULL,
  PRIMARY KEY (Id)
);

CREATE TABLE rollerecht (
  IdRolle int(11) NOT NULL,
  IdRecht int(11) NOT NULL,
  PRIMARY KEY (IdRolle, IdRecht),
  KEY rollerecht_recht (IdRecht)
);

CREATE TABLE benutzer (
  Id int(11) NOT NULL,
  Deleted tinyint(1) NOT NULL DEFAULT 0,
  Name varchar(100) DEFAULT NULL,
  Passwort varchar(255) DEFAULT NULL,
  LastLogin datetime DEFAULT NULL,
  RolleID int(11) DEFAULT NULL,
  PRIMARY KEY (Id),
  KEY benutzer_rolle (RolleID)
);

-- Typed settings, one row per key and user
CREATE TABLE konfig (
  Eigenschaft varchar(100) NOT NULL,
  Mitarbeiter int(11) NOT NULL DEFAULT 0,
  WertString varchar(50) DEFAULT NULL,
  WertLong mediumtext DEFAULT NULL,
  UNIQUE KEY konfig_eigenschaft (Eigenschaft, Mitarbeiter)
);

-- Lookups with fixed rows
CREATE TABLE land (
  Id int(11) NOT NULL,
  UpdateCount bigint(20) NOT NULL DEFAULT 0,
  Deleted tinyint(1) NOT NULL DEFAULT 0,
  Kennzahl varchar(10) DEFAULT NULL,
  Bezeichnung varchar(100) DEFAULT NULL,
  StatRel tinyint(1) NOT NULL DEFAULT 0,
  PRIMARY KEY (Id)
);

CREATE TABLE foerderung (
  Id int(11) NOT NULL,
  UpdateCount bigint(20) NOT NULL DEFAULT 0,
  Deleted tinyint(1) NOT NULL DEFAULT 0,
  Bezeichnung varchar(100) DEFAULT NULL,
  PRIMARY KEY (Id)
);

CREATE TABLE lehrmittelausleihe (
  Id int(11) NOT NULL,
  UpdateCount bigint(20) NOT NULL DEFAULT 0,
  Deleted tinyint(1) NOT NULL DEFAULT 0,
  Bezeichnung varchar(100) DEFAULT NULL,
  Prozent double DEFAULT NULL,
  LeihtAus tinyint(1) NOT NULL DEFAULT 0,
  PRIMARY KEY (Id)
);

CREATE TABLE schuljahr (
  Id int(11) NOT NULL,
  UpdateCount bigint(20) NOT NULL DEFAULT 0,
  Bezeichnung varchar(20) DEFAULT NULL,
  Aktuell tinyint(1) NOT NULL DEFAULT 0,
  PRIMARY KEY (Id)
);

-- Persons, pupils, places, addresses and contacts (the columns the year
-- group's comparison reads)
CREATE TABLE person (
  id int(11) NOT NULL,
  Rufname varchar(100) DEFAULT NULL,
  Nachname varchar(100) DEFAULT NULL,
  Geburtsdatum date DEFAULT NULL,
  Geschlecht varchar(1) DEFAULT NULL,
  Geburtsort varchar(100) DEFAULT NULL,
  IdentNummer varchar(64) DEFAULT NULL,
  lastmodified timestamp NULL DEFAULT current_timestamp(),
  guid char(36) DEFAULT NULL,
  PRIMARY KEY (id),
  KEY person_guid (guid)
);

CREATE TABLE schueler (
  id int(11) NOT NULL,
  Abgangsdatum date DEFAULT NULL,
  PRIMARY KEY (id)
);

CREATE TABLE ort (
  id int(11) NOT NULL,
  plz varchar(32) DEFAULT NULL,
  name varchar(100) DEFAULT NULL,
  PRIMARY KEY (id)
);

CREATE TABLE adresse (
  id int(11) NOT NULL AUTO_INCREMENT,
  personId int(11) NOT NULL,
  Strasse varchar(100) DEFAULT NULL,
  ortid int(11) DEFAULT NULL,
  PRIMARY KEY (id),
  KEY adresse_person (personId),
  KEY adresse_ort (ortid)
);

-- Art 0: telephone, 1: e-mail
CREATE TABLE kontakt (
  id int(11) NOT NULL AUTO_INCREMENT,
  personId int(11) NOT NULL,
  Art smallint(6) NOT NULL,
  Adresse varchar(100) DEFAULT NULL,
  PRIMARY KEY (id),
  KEY kontakt_person (personId)
);
