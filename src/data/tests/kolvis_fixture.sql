-- The part of a KolViS database that the year group's comparison reads:
-- persons, their pupil rows, addresses with places, and contacts.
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
  PRIMARY KEY (id)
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
  PRIMARY KEY (id)
);

-- Art 0: telephone, 1: e-mail
CREATE TABLE kontakt (
  id int(11) NOT NULL AUTO_INCREMENT,
  personId int(11) NOT NULL,
  Art smallint(6) NOT NULL,
  Adresse varchar(100) DEFAULT NULL,
  PRIMARY KEY (id)
);
