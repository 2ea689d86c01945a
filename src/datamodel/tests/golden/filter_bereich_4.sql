DROP TEMPORARY TABLE IF EXISTS temp_adr;
DROP TEMPORARY TABLE IF EXISTS temp_adr2;
DROP TEMPORARY TABLE IF EXISTS temp_adr3;
DROP TEMPORARY TABLE IF EXISTS temp_BelCount;
DROP TEMPORARY TABLE IF EXISTS TEMP_SONDERPAED;
CREATE TEMPORARY TABLE temp_adr ( SELECT a.PersonId, a.Strasse, a.Hauptwohnsitz, a.OPNV, o.Name Ortsname, o.Ortsteil, o.PLZ, o.Landkreis FROM adresse a LEFT OUTER JOIN ort o ON (a.OrtId=o.Id) WHERE a.Hauptwohnsitz=1 ) ;
CREATE UNIQUE INDEX PersonId on temp_adr (PersonId); 
Select Id, UpdateCount, Bezeichnung, LehrerId1, LehrerId2, Ganztagsunterricht, Jahrgangsstufe, Eingangsstufe, Integrationsklasse, Sprachlernklasse, Raum, Kombiklasse, StandortID, Klassenverbandart FROM gruppe gg where SchulgliederungId = :SchulgliederungId and exists ( SELECT distinct g.id
FROM schule sch, schuljahr sj
INNER JOIN schulgliederung sg ON (sg.SchuljahrId=sj.Id)
INNER JOIN gruppe g ON (sg.Id=g.SchulgliederungId)
INNER JOIN jahrgangsdaten ja ON (g.Id=ja.GruppeId)
INNER JOIN schueler s ON (s.Id=ja.SchuelerId)
INNER JOIN person p ON (p.Id=s.Id)
LEFT OUTER JOIN temp_adr a ON (a.PersonId=p.Id)
LEFT OUTER JOIN schuelerverantwortlicher sv on (sv.SchuelerId=s.id)
LEFT OUTER JOIN verantwortlicher v ON (v.Id=sv.VerantwortlicherId)
LEFT OUTER JOIN person vp ON (vp.Id=v.Id)
LEFT OUTER JOIN temp_adr va ON (va.PersonId=vp.Id)
where ( 

 ( 
 (a.Strasse LIKE :fw0 AND a.Strasse IS NOT NULL) 
 AND 
 (va.Strasse LIKE :fw1 AND va.Strasse IS NOT NULL) 
 )
 ) AND (ja.Status = 0)  and  g.id = gg.id  ) ;