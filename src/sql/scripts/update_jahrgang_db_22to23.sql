-- Schema step 22 to 23: level flags of the courses from the course types of the choices
-- (6 two hours basic, 5 four hours basic, 4 raised level).

UPDATE `kurse` k
  JOIN (SELECT `Kurs`,
               MAX(`Typ` = 6) AS g2,
               MAX(`Typ` = 5) AS g4,
               MAX(`Typ` = 4) AS en
          FROM `sld`
         WHERE `Kurs` IS NOT NULL AND `Typ` IN (4, 5, 6)
         GROUP BY `Kurs`) t ON t.`Kurs` = k.`Kuerzel`
   SET k.`GN2Kurs` = t.g2, k.`GN4Kurs` = t.g4, k.`ENKurs` = t.en;

INSERT INTO `info` (`KeyValue`, `Memo1`) VALUES ('DatenVersionMySQL', '23')
  ON DUPLICATE KEY UPDATE `Memo1` = '23';
