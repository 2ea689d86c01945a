"""Prints the foreign-key statements of the year-group tables:
  add            ALTER TABLE ... ADD CONSTRAINT for every key
  drop           ALTER TABLE ... DROP FOREIGN KEY IF EXISTS for every key
  drop-archive   the same for the tables an archive keeps
The blocks in create_jahrgang, update_jahrgang_db_17to18/19to20 and
update_ablage_db_5to6 come from here."""
import sys

C, N, R = "CASCADE", "SET NULL", "NO ACTION"
# Columns that are NOT NULL cannot be set to NULL: a subject still in use is
# kept (NO ACTION), a class-teacher row goes with its teacher (CASCADE).
fks = []
def add(tab, cols, rt, rc, od):
    for c in cols: fks.append((tab, c, rt, rc, od))
add("abgeschlfaecher", ["SchuelerNr"], "schueler", "SchuelerNr", C)
add("belfaecher", ["SchuelerNr"], "schueler", "SchuelerNr", C)
add("leistg11", ["SchuelerNr"], "schueler", "SchuelerNr", C)
add("leistvorkurse", ["SchuelerNr"], "schueler", "SchuelerNr", C)
add("pkurse", ["SchuelerNr"], "schueler", "SchuelerNr", C)
add("sld", ["SchuelerNr"], "schueler", "SchuelerNr", C)
add("sprachen", ["SchuelerNr"], "schueler", "SchuelerNr", C)
add("wahlinfo", ["SchuelerNr"], "schueler", "SchuelerNr", C)
add("mfp", ["SchuelerNr1","SchuelerNr2","SchuelerNr3"], "schueler", "SchuelerNr", N)
for t in ["belfaecher","fachvorgaben","leistg11","leistg11lehrer","leistvorkurse","leistvorkurselehrer","pkurse","valenzen"]:
    add(t, ["Fach"], "faecher", "Kuerzel", C)
add("kurse", ["Fach"], "faecher", "Kuerzel", R)      # NOT NULL column
add("kurse", ["Bilingual"], "faecher", "Kuerzel", N)
add("pgr", ["Fach"], "faecher", "Kuerzel", N)
add("sld", ["Fach"], "faecher", "Kuerzel", R)        # NOT NULL column
add("sld", ["PVFach1","PVFach2","PVFach3","PVFach4"], "faecher", "Kuerzel", N)
add("sprachen", ["Fach"], "faecher", "Kuerzel", N)
add("themen", ["Fach"], "faecher", "Kuerzel", R)     # NOT NULL column
add("lehrersperren", ["Lehrer"], "lehrer", "Kuerzel", C)
add("klassenlehrer", ["Lehrer"], "lehrer", "Kuerzel", C)  # NOT NULL column
add("kurse", ["Lehrer"], "lehrer", "Kuerzel", N)
add("leistg11lehrer", ["Lehrer1","Lehrer2"], "lehrer", "Kuerzel", N)
add("leistvorkurselehrer", ["Lehrer1","Lehrer2"], "lehrer", "Kuerzel", N)
add("pgr", ["Pruefer","Protokollant","FPL"], "lehrer", "Kuerzel", N)
add("schueler", ["Tutor"], "lehrer", "Kuerzel", N)
add("lehrersperren", ["Leiste"], "leisten", "Kuerzel", C)
add("stunden", ["Leiste"], "leisten", "Kuerzel", C)
add("kurse", ["Leiste1","AnfLeiste1","Leiste2","AnfLeiste2"], "leisten", "Kuerzel", N)
add("mfp", ["Pruefungsgruppe"], "pgr", "Kuerzel", C)
add("kurse", ["Pruefungsgruppe"], "pgr", "Kuerzel", N)
add("pkurse", ["PGR"], "pgr", "Kuerzel", N)
add("sld", ["Kurs","AnfKurs","Wunsch1","Wunsch2","Wunsch3"], "kurse", "Kuerzel", N)
add("valenzen", ["Thema1","Thema2","Thema3","Thema4"], "themen", "Kuerzel", N)
add("wahlinfo", ["SA1","SA2","SA3","SA4"], "themen", "Kuerzel", N)
add("pkurse", ["TagZeitRaum"], "tzr", "TagZeitRaum", N)
add("tzr", ["Raum"], "raeume", "Kuerzel", N)
add("schueler", ["Herkunft"], "herkunft", "Schluessel", N)
add("schueler", ["Nation"], "nationen", "Kuerzel", N)
add("schueler", ["Religion"], "religionen", "Kuerzel", N)

def name(t, c):
    return "ref_tzr_Raeume" if (t, c) == ("tzr", "Raum") else f"ref_{t}_{c}"
ARCHIVE_DROPPED = ["arbeitsv", "fachvorgaben", "faecher", "herkunft", "klassenlehrer", "kurse", "lehrer",
                   "lehrersperren", "leisten", "leistg11lehrer", "mfp", "nationen", "pgr", "raeume", "religionen",
                   "sfilter", "sozialv", "sperre", "sportarten", "stunden", "themen", "tzr", "valenzen",
                   "zeugnbemerk"]
mode = sys.argv[1]
by = {}
for f in fks: by.setdefault(f[0], []).append(f)
out = []
if mode in ("drop", "drop-archive"):
    for t in sorted(by):
        if mode == "drop-archive" and t in ARCHIVE_DROPPED:
            continue
        out.append(f"ALTER TABLE `{t}`\n  " + ",\n  ".join(f"DROP FOREIGN KEY IF EXISTS `{name(t,c)}`" for (t,c,_,_,_) in by[t]) + ";")
if mode in ("add",):
    for t in sorted(by):
        out.append(f"ALTER TABLE `{t}`\n  " + ",\n  ".join(
            f"ADD CONSTRAINT `{name(t,c)}` FOREIGN KEY (`{c}`) REFERENCES `{rt}` (`{rc}`) ON DELETE {od} ON UPDATE CASCADE"
            for (t,c,rt,rc,od) in by[t]) + ";")
print("\n".join(out))
