-- The administration system's database as this program's tests build it:
-- every table and column the object model reads or writes, and those the
-- year group's comparison uses. Table names are lower case; every id column
-- used in a join carries a key.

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
  BenutzerId int(11) DEFAULT NULL,
  Statment text DEFAULT NULL,
  Params text DEFAULT NULL,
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

-- Simple lookups: name only
CREATE TABLE krankenkasse (
  Id int(11) NOT NULL,
  UpdateCount bigint(20) NOT NULL DEFAULT 0,
  Deleted tinyint(1) NOT NULL DEFAULT 0,
  Bezeichnung varchar(100) DEFAULT NULL,
  PRIMARY KEY (Id)
);

CREATE TABLE foerderung (
  Id int(11) NOT NULL,
  UpdateCount bigint(20) NOT NULL DEFAULT 0,
  Deleted tinyint(1) NOT NULL DEFAULT 0,
  Bezeichnung varchar(100) DEFAULT NULL,
  PRIMARY KEY (Id)
);

CREATE TABLE profil (
  Id int(11) NOT NULL,
  UpdateCount bigint(20) NOT NULL DEFAULT 0,
  Deleted tinyint(1) NOT NULL DEFAULT 0,
  Bezeichnung varchar(100) DEFAULT NULL,
  PRIMARY KEY (Id)
);

CREATE TABLE sonderpaed (
  Id int(11) NOT NULL,
  UpdateCount bigint(20) NOT NULL DEFAULT 0,
  Deleted tinyint(1) NOT NULL DEFAULT 0,
  Bezeichnung varchar(100) DEFAULT NULL,
  PRIMARY KEY (Id)
);

-- Lookups with a code
CREATE TABLE land (
  Id int(11) NOT NULL,
  UpdateCount bigint(20) NOT NULL DEFAULT 0,
  Deleted tinyint(1) NOT NULL DEFAULT 0,
  Kennzahl varchar(10) DEFAULT NULL,
  Bezeichnung varchar(100) DEFAULT NULL,
  StatRel tinyint(1) NOT NULL DEFAULT 0,
  PRIMARY KEY (Id)
);

CREATE TABLE konfession (
  Id int(11) NOT NULL,
  UpdateCount bigint(20) NOT NULL DEFAULT 0,
  Deleted tinyint(1) NOT NULL DEFAULT 0,
  Kennzahl varchar(10) DEFAULT NULL,
  Bezeichnung varchar(100) DEFAULT NULL,
  StatRel tinyint(1) NOT NULL DEFAULT 0,
  PRIMARY KEY (Id)
);

CREATE TABLE sprache (
  Id int(11) NOT NULL,
  UpdateCount bigint(20) NOT NULL DEFAULT 0,
  Deleted tinyint(1) NOT NULL DEFAULT 0,
  Kennzahl varchar(10) DEFAULT NULL,
  Bezeichnung varchar(100) DEFAULT NULL,
  StatRel tinyint(1) NOT NULL DEFAULT 0,
  PRIMARY KEY (Id)
);

CREATE TABLE dienstbezeichnung (
  Id int(11) NOT NULL,
  UpdateCount bigint(20) NOT NULL DEFAULT 0,
  Deleted tinyint(1) NOT NULL DEFAULT 0,
  Kennzahl varchar(10) DEFAULT NULL,
  Bezeichnung varchar(100) DEFAULT NULL,
  StatRel tinyint(1) NOT NULL DEFAULT 0,
  PRIMARY KEY (Id)
);

CREATE TABLE abschlussart (
  Id int(11) NOT NULL,
  UpdateCount bigint(20) NOT NULL DEFAULT 0,
  Deleted tinyint(1) NOT NULL DEFAULT 0,
  Kennzahl varchar(10) DEFAULT NULL,
  Bezeichnung varchar(100) DEFAULT NULL,
  StatRel tinyint(1) NOT NULL DEFAULT 0,
  PRIMARY KEY (Id)
);

CREATE TABLE lehramt (
  Id int(11) NOT NULL,
  UpdateCount bigint(20) NOT NULL DEFAULT 0,
  Deleted tinyint(1) NOT NULL DEFAULT 0,
  Kennzahl varchar(10) DEFAULT NULL,
  Bezeichnung varchar(100) DEFAULT NULL,
  StatRel tinyint(1) NOT NULL DEFAULT 0,
  PRIMARY KEY (Id)
);

CREATE TABLE herkunft (
  Id int(11) NOT NULL,
  UpdateCount bigint(20) NOT NULL DEFAULT 0,
  Deleted tinyint(1) NOT NULL DEFAULT 0,
  Kennzahl varchar(10) DEFAULT NULL,
  Bezeichnung varchar(100) DEFAULT NULL,
  StatRel tinyint(1) NOT NULL DEFAULT 0,
  PRIMARY KEY (Id)
);

-- Places and ISO countries
CREATE TABLE ort (
  id int(11) NOT NULL,
  UpdateCount bigint(20) NOT NULL DEFAULT 0,
  Deleted tinyint(1) NOT NULL DEFAULT 0,
  plz varchar(32) DEFAULT NULL,
  name varchar(100) DEFAULT NULL,
  Ortsteil varchar(100) DEFAULT NULL,
  Landkreis varchar(100) DEFAULT NULL,
  PRIMARY KEY (id)
);

CREATE TABLE landiso (
  Id int(11) NOT NULL,
  LandId int(11) DEFAULT NULL,
  UpdateCount bigint(20) NOT NULL DEFAULT 0,
  Deleted tinyint(1) NOT NULL DEFAULT 0,
  Code varchar(10) DEFAULT NULL,
  Bezeichnung varchar(100) DEFAULT NULL,
  Bezeichnung2 varchar(100) DEFAULT NULL,
  PRIMARY KEY (Id),
  KEY landiso_land (LandId)
);

-- Attributes of pupils
CREATE TABLE attributtyp (
  Id int(11) NOT NULL,
  UpdateCount bigint(20) NOT NULL DEFAULT 0,
  Deleted tinyint(1) NOT NULL DEFAULT 0,
  Bezeichnung varchar(100) DEFAULT NULL,
  Typ int(11) NOT NULL DEFAULT 0,
  Vorgabewert varchar(255) DEFAULT NULL,
  PRIMARY KEY (Id)
);

CREATE TABLE attributwert (
  Id int(11) NOT NULL,
  UpdateCount bigint(20) NOT NULL DEFAULT 0,
  Wert varchar(255) DEFAULT NULL,
  TypId int(11) DEFAULT NULL,
  SchuelerId int(11) DEFAULT NULL,
  PRIMARY KEY (Id),
  KEY attributwert_typ (TypId),
  KEY attributwert_schueler (SchuelerId)
);

-- The school, its sites, school forms and presets
CREATE TABLE schule (
  Id int(11) NOT NULL,
  UpdateCount bigint(20) NOT NULL DEFAULT 0,
  IdentNummer varchar(20) DEFAULT NULL,
  Land varchar(100) DEFAULT NULL,
  Name varchar(255) DEFAULT NULL,
  Adresse varchar(255) DEFAULT NULL,
  PLZ int(11) DEFAULT NULL,
  Ort varchar(100) DEFAULT NULL,
  Telefon varchar(100) DEFAULT NULL,
  Fax varchar(100) DEFAULT NULL,
  EMail varchar(255) DEFAULT NULL,
  Homepage varchar(255) DEFAULT NULL,
  Bank varchar(255) DEFAULT NULL,
  Logo mediumblob DEFAULT NULL,
  AnzahlStandorte int(11) NOT NULL DEFAULT 1,
  SchulleiterID int(11) DEFAULT NULL,
  Schultraeger varchar(255) DEFAULT NULL,
  StandardLehrmittelausleiheID int(11) DEFAULT NULL,
  PRIMARY KEY (Id),
  KEY schule_schulleiter (SchulleiterID),
  KEY schule_ausleihe (StandardLehrmittelausleiheID)
);

CREATE TABLE standort (
  Id int(11) NOT NULL,
  UpdateCount bigint(20) NOT NULL DEFAULT 0,
  Nr int(11) NOT NULL DEFAULT 1,
  Name varchar(255) DEFAULT NULL,
  Adresse varchar(255) DEFAULT NULL,
  PLZ int(11) DEFAULT NULL,
  Ort varchar(100) DEFAULT NULL,
  Telefon varchar(100) DEFAULT NULL,
  Fax varchar(100) DEFAULT NULL,
  EMail varchar(255) DEFAULT NULL,
  PRIMARY KEY (Id)
);

CREATE TABLE schulform (
  Id int(11) NOT NULL,
  UpdateCount bigint(20) NOT NULL DEFAULT 0,
  Deleted tinyint(1) NOT NULL DEFAULT 0,
  Bezeichnung varchar(100) DEFAULT NULL,
  Kennzahl int(11) NOT NULL DEFAULT 0,
  Kuerzel varchar(50) DEFAULT NULL,
  StatRel tinyint(1) NOT NULL DEFAULT 0,
  PRIMARY KEY (Id)
);

CREATE TABLE schulformvorgaben (
  Id int(11) NOT NULL,
  UpdateCount bigint(20) NOT NULL DEFAULT 0,
  Deleted tinyint(1) NOT NULL DEFAULT 0,
  Schulform int(11) DEFAULT NULL,
  LAS1 double DEFAULT NULL,
  LAS2 double DEFAULT NULL,
  LAS3 double DEFAULT NULL,
  LAS4 double DEFAULT NULL,
  LAS5 double DEFAULT NULL,
  LAS6 double DEFAULT NULL,
  LAS7 double DEFAULT NULL,
  LAS8 double DEFAULT NULL,
  LAS9 double DEFAULT NULL,
  LAS10 double DEFAULT NULL,
  LAS11 double DEFAULT NULL,
  LAS12 double DEFAULT NULL,
  LAS13 double DEFAULT NULL,
  StellVInSchulElternRat tinyint(1) NOT NULL DEFAULT 0,
  StellVInSchuelerRat tinyint(1) NOT NULL DEFAULT 0,
  PRIMARY KEY (Id),
  KEY schulformvorgaben_schulform (Schulform)
);

-- School years, divisions, neighbouring schools, deployments
CREATE TABLE schuljahr (
  Id int(11) NOT NULL,
  UpdateCount bigint(20) NOT NULL DEFAULT 0,
  Bezeichnung varchar(20) DEFAULT NULL,
  Aktuell tinyint(1) NOT NULL DEFAULT 0,
  PRIMARY KEY (Id)
);

CREATE TABLE schulgliederung (
  Id int(11) NOT NULL,
  UpdateCount bigint(20) NOT NULL DEFAULT 0,
  SchulformId int(11) DEFAULT NULL,
  SchuljahrId int(11) DEFAULT NULL,
  PRIMARY KEY (Id),
  KEY schulgliederung_schulform (SchulformId),
  KEY schulgliederung_schuljahr (SchuljahrId)
);

CREATE TABLE nachbarschulen (
  Id int(11) NOT NULL,
  UpdateCount bigint(20) NOT NULL DEFAULT 0,
  Schulformname varchar(100) DEFAULT NULL,
  VonNach varchar(20) DEFAULT NULL,
  PRIMARY KEY (Id)
);

CREATE TABLE einsatzin (
  ID int(11) NOT NULL,
  SchulformID int(11) NOT NULL,
  PRIMARY KEY (ID, SchulformID),
  KEY einsatzin_schulform (SchulformID)
);

-- Ident numbers of pupils come from ident (above).

-- Persons, pupils, teachers and guardians
CREATE TABLE person (
  id int(11) NOT NULL,
  UpdateCount bigint(20) NOT NULL DEFAULT 0,
  Deleted tinyint(1) NOT NULL DEFAULT 0,
  Rufname varchar(100) DEFAULT NULL,
  Vornamen varchar(255) DEFAULT NULL,
  Nachname varchar(100) DEFAULT NULL,
  Titel varchar(50) DEFAULT NULL,
  AkadTitel varchar(50) DEFAULT NULL,
  Namenszusatz varchar(50) DEFAULT NULL,
  Geburtsdatum date DEFAULT NULL,
  Geschlecht varchar(1) DEFAULT NULL,
  Geburtsort varchar(100) DEFAULT NULL,
  IdentNummer varchar(64) DEFAULT NULL,
  KonfessionId int(11) DEFAULT NULL,
  StaatsangehoerigkeitId int(11) DEFAULT NULL,
  lastmodified timestamp NULL DEFAULT current_timestamp(),
  guid char(36) DEFAULT NULL,
  PRIMARY KEY (id),
  KEY person_guid (guid),
  KEY person_ident (IdentNummer),
  KEY person_geburt (Geburtsdatum, Geburtsort),
  KEY person_konfession (KonfessionId),
  KEY person_staatsangehoerigkeit (StaatsangehoerigkeitId),
  KEY person_name (Nachname, Rufname)
);

CREATE TABLE schueler (
  id int(11) NOT NULL,
  FoerderbedarfAb date DEFAULT NULL,
  Aufnahmedatum date DEFAULT NULL,
  VonSchule varchar(255) DEFAULT NULL,
  NachSchule varchar(255) DEFAULT NULL,
  TrendEmpfehlung int(11) NOT NULL DEFAULT 0,
  Empfehlung int(11) NOT NULL DEFAULT 0,
  ElternWunsch int(11) DEFAULT NULL,
  ElternEntscheidung int(11) DEFAULT NULL,
  Abgangsdatum date DEFAULT NULL,
  AbschlussId int(11) DEFAULT NULL,
  ErstEinschulJahr int(11) DEFAULT NULL,
  Zuzugsjahr int(11) DEFAULT NULL,
  Berufswunsch varchar(255) DEFAULT NULL,
  VerkehrsspracheId int(11) DEFAULT NULL,
  GeburtslandId int(11) DEFAULT NULL,
  KrankenkasseId int(11) DEFAULT NULL,
  Fahrschueler tinyint(1) NOT NULL DEFAULT 0,
  Bemerkungen text DEFAULT NULL,
  NachSchulformId int(11) DEFAULT NULL,
  HerkunftId int(11) DEFAULT NULL,
  Wiederholer varchar(100) DEFAULT NULL,
  LehrmittelBUT int(11) NOT NULL DEFAULT 0,
  LehrmittelBUTDatum date DEFAULT NULL,
  GespraechsDatum date DEFAULT NULL,
  GespraechsDatum2 date DEFAULT NULL,
  PRIMARY KEY (id),
  KEY schueler_abschluss (AbschlussId),
  KEY schueler_sprache (VerkehrsspracheId),
  KEY schueler_geburtsland (GeburtslandId),
  KEY schueler_krankenkasse (KrankenkasseId),
  KEY schueler_nachschulform (NachSchulformId),
  KEY schueler_herkunft (HerkunftId),
  KEY schueler_elternwunsch (ElternWunsch),
  KEY schueler_elternentscheidung (ElternEntscheidung)
);

CREATE TABLE lehrer (
  Id int(11) NOT NULL,
  ArbZeitKontoPlus double DEFAULT NULL,
  FachId1 int(11) DEFAULT NULL,
  FachId2 int(11) DEFAULT NULL,
  FachId3 int(11) DEFAULT NULL,
  StdAndereSchule double DEFAULT NULL,
  Neuaufnahme tinyint(1) DEFAULT 1,
  Kuerzel varchar(20) DEFAULT NULL,
  LehramtId int(11) DEFAULT NULL,
  StdUnterrichtHier double DEFAULT NULL,
  ArbZeitKontoMinus double DEFAULT NULL,
  Mehrunterricht double DEFAULT NULL,
  AbgeordnetAn varchar(255) DEFAULT NULL,
  Grund varchar(255) DEFAULT NULL,
  DienstbezeichnungId int(11) DEFAULT NULL,
  Zugang date DEFAULT NULL,
  Abgang date DEFAULT NULL,
  Regelstunden double DEFAULT NULL,
  ZZBeurlaubt tinyint(1) DEFAULT 0,
  Ermaessigung double DEFAULT NULL,
  Personalnummer varchar(50) DEFAULT NULL,
  Probezeit tinyint(1) DEFAULT 0,
  Beamter tinyint(1) DEFAULT 0,
  Lehrkraft tinyint(1) NOT NULL DEFAULT 1,
  Funktion varchar(255) DEFAULT NULL,
  Bemerkung text DEFAULT NULL,
  PRIMARY KEY (Id),
  KEY lehrer_fach1 (FachId1),
  KEY lehrer_fach2 (FachId2),
  KEY lehrer_fach3 (FachId3),
  KEY lehrer_lehramt (LehramtId),
  KEY lehrer_dienstbezeichnung (DienstbezeichnungId)
);

CREATE TABLE verantwortlicher (
  Id int(11) NOT NULL,
  Erziehungsberechtigt tinyint(1) NOT NULL DEFAULT 1,
  Umgangsberechtigt tinyint(1) NOT NULL DEFAULT 0,
  Art int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (Id)
);

CREATE TABLE schuelerverantwortlicher (
  Id int(11) NOT NULL,
  SchuelerId int(11) NOT NULL,
  VerantwortlicherId int(11) NOT NULL,
  PRIMARY KEY (Id),
  KEY schuelerverantwortlicher_schueler (SchuelerId),
  KEY schuelerverantwortlicher_verantwortlicher (VerantwortlicherId)
);

CREATE TABLE elternschaft (
  Id int(11) NOT NULL,
  UpdateCount bigint(20) NOT NULL DEFAULT 0,
  Von date DEFAULT NULL,
  Bis date DEFAULT NULL,
  Funktion int(11) NOT NULL DEFAULT 0,
  VerantwortlicherId int(11) DEFAULT NULL,
  SchulgliederungId int(11) DEFAULT NULL,
  GruppeId int(11) DEFAULT NULL,
  Kreiselternrat tinyint(1) NOT NULL DEFAULT 0,
  Stadtelternrat tinyint(1) NOT NULL DEFAULT 0,
  Landeselternrat tinyint(1) NOT NULL DEFAULT 0,
  PRIMARY KEY (Id),
  KEY elternschaft_verantwortlicher (VerantwortlicherId),
  KEY elternschaft_schulgliederung (SchulgliederungId),
  KEY elternschaft_gruppe (GruppeId)
);

-- Addresses, contacts and pictures. Art of a contact: 0 telephone,
-- 1 e-mail, 2 bank, 3 fax.
CREATE TABLE adresse (
  id int(11) NOT NULL AUTO_INCREMENT,
  UpdateCount bigint(20) NOT NULL DEFAULT 0,
  personId int(11) NOT NULL,
  Strasse varchar(100) DEFAULT NULL,
  Hauptwohnsitz tinyint(4) NOT NULL DEFAULT 1,
  OPNV varchar(255) DEFAULT NULL,
  ortid int(11) DEFAULT NULL,
  PRIMARY KEY (id),
  KEY adresse_person (personId),
  KEY adresse_ort (ortid)
);

CREATE TABLE kontakt (
  id int(11) NOT NULL AUTO_INCREMENT,
  UpdateCount bigint(20) NOT NULL DEFAULT 0,
  personId int(11) NOT NULL,
  Art smallint(6) NOT NULL,
  Adresse varchar(255) DEFAULT NULL,
  Berichtsstufe int(11) NOT NULL DEFAULT 0,
  NurIntern tinyint(1) NOT NULL DEFAULT 0,
  Hauptkontakt tinyint(1) NOT NULL DEFAULT 0,
  PRIMARY KEY (id),
  KEY kontakt_person (personId)
);

CREATE TABLE bild (
  Id int(11) NOT NULL,
  UpdateCount bigint(20) NOT NULL DEFAULT 0,
  Data mediumblob DEFAULT NULL,
  PRIMARY KEY (Id)
);

-- Groups, courses and subjects
CREATE TABLE gruppe (
  Id int(11) NOT NULL,
  UpdateCount bigint(20) NOT NULL DEFAULT 0,
  SchulgliederungId int(11) DEFAULT NULL,
  Bezeichnung varchar(100) DEFAULT NULL,
  LehrerId1 int(11) DEFAULT NULL,
  LehrerId2 int(11) DEFAULT NULL,
  Ganztagsunterricht tinyint(1) NOT NULL DEFAULT 0,
  Jahrgangsstufe int(11) NOT NULL DEFAULT 0,
  Eingangsstufe tinyint(1) NOT NULL DEFAULT 0,
  Integrationsklasse tinyint(1) NOT NULL DEFAULT 0,
  Sprachlernklasse tinyint(1) NOT NULL DEFAULT 0,
  Raum varchar(50) DEFAULT NULL,
  Kombiklasse tinyint(1) NOT NULL DEFAULT 0,
  StandortID int(11) DEFAULT NULL,
  Klassenverbandart int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (Id),
  KEY gruppe_schulgliederung (SchulgliederungId),
  KEY gruppe_lehrer1 (LehrerId1),
  KEY gruppe_lehrer2 (LehrerId2),
  KEY gruppe_standort (StandortID)
);

CREATE TABLE kurs (
  Id int(11) NOT NULL,
  UpdateCount bigint(20) NOT NULL DEFAULT 0,
  SchulgliederungId int(11) DEFAULT NULL,
  Bezeichnung varchar(100) DEFAULT NULL,
  Von int(11) NOT NULL DEFAULT 1,
  Bis int(11) NOT NULL DEFAULT 2,
  FachId int(11) DEFAULT NULL,
  Spezial varchar(255) DEFAULT NULL,
  TypId int(11) NOT NULL DEFAULT 0,
  LehrerId int(11) DEFAULT NULL,
  Niveau int(11) NOT NULL DEFAULT 0,
  OffenerKurs tinyint(1) NOT NULL DEFAULT 0,
  Art int(11) NOT NULL DEFAULT 0,
  GrWechsel tinyint(1) NOT NULL DEFAULT 0,
  Wochentag int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (Id),
  KEY kurs_schulgliederung (SchulgliederungId),
  KEY kurs_fach (FachId),
  KEY kurs_lehrer (LehrerId)
);

CREATE TABLE fach (
  Id int(11) NOT NULL,
  UpdateCount bigint(20) NOT NULL DEFAULT 0,
  Deleted tinyint(1) NOT NULL DEFAULT 0,
  Bezeichnung varchar(100) DEFAULT NULL,
  Kennzahl varchar(10) DEFAULT NULL,
  Kategorie int(11) NOT NULL DEFAULT 0,
  Ausgewaehlt tinyint(1) NOT NULL DEFAULT 0,
  StatRel tinyint(1) NOT NULL DEFAULT 0,
  Fachfolge int(11) NOT NULL DEFAULT 0,
  Fachkonferenz tinyint(1) NOT NULL DEFAULT 0,
  PRIMARY KEY (Id)
);

CREATE TABLE fachvorgabe (
  Id int(11) NOT NULL,
  UpdateCount bigint(20) NOT NULL DEFAULT 0,
  FachId int(11) DEFAULT NULL,
  Von int(11) NOT NULL DEFAULT 1,
  Bis int(11) NOT NULL DEFAULT 2,
  LehrerId int(11) DEFAULT NULL,
  GruppeId int(11) DEFAULT NULL,
  FremdsprachenTyp int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (Id),
  KEY fachvorgabe_fach (FachId),
  KEY fachvorgabe_lehrer (LehrerId),
  KEY fachvorgabe_gruppe (GruppeId)
);

CREATE TABLE fachstunden (
  Id int(11) NOT NULL,
  UpdateCount bigint(20) NOT NULL DEFAULT 0,
  FachId int(11) DEFAULT NULL,
  Stunden double DEFAULT NULL,
  LehrerId int(11) DEFAULT NULL,
  SchulformVorgabeID int(11) DEFAULT NULL,
  PRIMARY KEY (Id),
  KEY fachstunden_fach (FachId),
  KEY fachstunden_lehrer (LehrerId),
  KEY fachstunden_vorgabe (SchulformVorgabeID)
);

-- Year data of pupils and their enrolments
CREATE TABLE jahrgangsdaten (
  Id int(11) NOT NULL,
  UpdateCount bigint(20) NOT NULL DEFAULT 0,
  SchuelerId int(11) DEFAULT NULL,
  GruppeId int(11) DEFAULT NULL,
  Klassensprecher int(11) NOT NULL DEFAULT 0,
  Schuelersprecher int(11) NOT NULL DEFAULT 0,
  Stadtschuelerrat int(11) NOT NULL DEFAULT 0,
  Kreisschuelerrat int(11) NOT NULL DEFAULT 0,
  Landesschuelerrat tinyint(1) NOT NULL DEFAULT 0,
  FoerderungId int(11) DEFAULT NULL,
  LehrmittelausleiheId int(11) DEFAULT NULL,
  ProfilID int(11) DEFAULT NULL,
  Profil2ID int(11) DEFAULT NULL,
  LehrmittelBezahlt tinyint(1) NOT NULL DEFAULT 0,
  LehrmittelGezahlterBetrag decimal(19,4) DEFAULT NULL,
  LehrmittelausleiheDatum date DEFAULT NULL,
  FoerderungAb date DEFAULT NULL,
  EndDatum date DEFAULT NULL,
  FoerderbedarfDeutschAb date DEFAULT NULL,
  Status int(11) NOT NULL DEFAULT 0,
  Jahrgangsstufe int(11) DEFAULT NULL,
  Schulname varchar(255) DEFAULT NULL,
  Schulgliederungbezeichnung varchar(100) DEFAULT NULL,
  Gruppenbezeichnung varchar(100) DEFAULT NULL,
  Schulform int(11) DEFAULT NULL,
  PRIMARY KEY (Id),
  KEY jahrgangsdaten_schueler (SchuelerId),
  KEY jahrgangsdaten_gruppe (GruppeId),
  KEY jahrgangsdaten_foerderung (FoerderungId),
  KEY jahrgangsdaten_ausleihe (LehrmittelausleiheId),
  KEY jahrgangsdaten_profil (ProfilID),
  KEY jahrgangsdaten_profil2 (Profil2ID),
  KEY jahrgangsdaten_schulform (Schulform)
);

CREATE TABLE belegung (
  Id int(11) NOT NULL,
  UpdateCount bigint(20) NOT NULL DEFAULT 0,
  JahrgangsdatenId int(11) DEFAULT NULL,
  Von int(11) NOT NULL DEFAULT 1,
  Bis int(11) NOT NULL DEFAULT 2,
  Art int(11) NOT NULL DEFAULT 0,
  BewertungsArt1 int(11) DEFAULT NULL,
  BewertungsWert1 int(11) DEFAULT NULL,
  BewertungsArt2 int(11) DEFAULT NULL,
  BewertungsWert2 int(11) DEFAULT NULL,
  FremdsprachenTyp int(11) NOT NULL DEFAULT 0,
  Niveau int(11) NOT NULL DEFAULT 0,
  KursId int(11) DEFAULT NULL,
  FachId int(11) DEFAULT NULL,
  KursBezeichnung varchar(100) DEFAULT NULL,
  PRIMARY KEY (Id),
  KEY belegung_jahrgangsdaten (JahrgangsdatenId),
  KEY belegung_kurs (KursId),
  KEY belegung_fach (FachId)
);

-- Time-limited events, textbook loans and special needs
CREATE TABLE befristetervorgang (
  Id int(11) NOT NULL,
  UpdateCount bigint(20) NOT NULL DEFAULT 0,
  Vorgang varchar(255) DEFAULT NULL,
  Von date DEFAULT NULL,
  Bis date DEFAULT NULL,
  SchuelerId int(11) DEFAULT NULL,
  PRIMARY KEY (Id),
  KEY befristetervorgang_schueler (SchuelerId)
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

CREATE TABLE jgdsonderpaed (
  Id int(11) NOT NULL,
  JahrgangsdatenId int(11) DEFAULT NULL,
  SonderpaedID int(11) DEFAULT NULL,
  PRIMARY KEY (Id),
  KEY jgdsonderpaed_jahrgangsdaten (JahrgangsdatenId),
  KEY jgdsonderpaed_sonderpaed (SonderpaedID)
);

-- Conference and board memberships. Funktion: 0 member, 1 deputy,
-- 2 chair, 3 assessor, 4 none.
CREATE TABLE fachkonferenzteilnahme (
  Id int(11) NOT NULL,
  UpdateCount bigint(20) NOT NULL DEFAULT 0,
  FachId int(11) DEFAULT NULL,
  PersonId int(11) DEFAULT NULL,
  SchulgliederungId int(11) DEFAULT NULL,
  GruppeID int(11) DEFAULT NULL,
  Von date DEFAULT NULL,
  Bis date DEFAULT NULL,
  Funktion int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (Id),
  KEY fachkonferenzteilnahme_fach (FachId),
  KEY fachkonferenzteilnahme_person (PersonId),
  KEY fachkonferenzteilnahme_schulgliederung (SchulgliederungId),
  KEY fachkonferenzteilnahme_gruppe (GruppeID)
);

CREATE TABLE gesamtkonferenz (
  Id int(11) NOT NULL,
  UpdateCount bigint(20) NOT NULL DEFAULT 0,
  PersonId int(11) DEFAULT NULL,
  SchulgliederungId int(11) DEFAULT NULL,
  GruppeId int(11) DEFAULT NULL,
  Von date DEFAULT NULL,
  Bis date DEFAULT NULL,
  Funktion int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (Id),
  KEY gesamtkonferenz_person (PersonId),
  KEY gesamtkonferenz_schulgliederung (SchulgliederungId),
  KEY gesamtkonferenz_gruppe (GruppeId)
);

CREATE TABLE schulvorstand (
  Id int(11) NOT NULL,
  UpdateCount bigint(20) NOT NULL DEFAULT 0,
  PersonId int(11) DEFAULT NULL,
  SchulgliederungId int(11) DEFAULT NULL,
  GruppeID int(11) DEFAULT NULL,
  Von date DEFAULT NULL,
  Bis date DEFAULT NULL,
  Funktion int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (Id),
  KEY schulvorstand_person (PersonId),
  KEY schulvorstand_schulgliederung (SchulgliederungId),
  KEY schulvorstand_gruppe (GruppeID)
);

CREATE TABLE klassenkonferenz (
  Id int(11) NOT NULL,
  UpdateCount bigint(20) NOT NULL DEFAULT 0,
  PersonId int(11) DEFAULT NULL,
  GruppeId int(11) DEFAULT NULL,
  Von date DEFAULT NULL,
  Bis date DEFAULT NULL,
  Funktion int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (Id),
  KEY klassenkonferenz_person (PersonId),
  KEY klassenkonferenz_gruppe (GruppeId)
);
