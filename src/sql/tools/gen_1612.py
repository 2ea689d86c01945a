#!/usr/bin/env python3
"""Writes scripts/insert_jahrgang_1612_testdata.sql: the example year group
1612 (entry into the upper school in 2016, Abitur 2019), with invented
people. Deterministic: the same output on every run.

The pupils follow the regulation they hold (2016, a few repeaters under 2014
and 2012) with the weekly hours of year groups before 2019: raised-level and
basic-level courses of four hours, two-hour courses for the rest; exam
subjects that fit the focus and cover the three task fields; the seminar
subject over the first three half-years with a theme per half-year and a
term paper for everybody. Most pupils pass the check at every time point;
the few listed below fail for the reasons a school meets (check_tests walks
the year and holds the outcome). Every course has its valence and the bars
hold no pupil or teacher twice, so the course planner keeps every stored
choice and kind-of-sport wish when it is switched on.

The script runs right after "create_jahrgang" with foreign-key checks on, so
rows are inserted in an order that satisfies every key."""
import os
import random
import uuid

import gen_basedata as base

rng = random.Random(1612)
rng11 = random.Random(11)

# --- subjects -----------------------------------------------------------
FAECHER = {}
for e in base.entries(base.FAECHER):
    t = e.split(" ")
    FAECHER[t[0]] = {"name": " ".join(t[1:-6]), "kat": int(t[-6]), "af": t[-5], "zp": int(t[-4])}


def sortkey_long(fach, elfer, advanced, art=0):
    f = FAECHER[fach]
    return "%s%s%s%2d%s%s" % ("1" if elfer else "2", "1" if art else "0", f["af"], f["zp"], fach,
                             "0" if advanced else "1")


def sortkey_short(fach):
    f = FAECHER[fach]
    return "%s%2d%s" % (f["af"], f["zp"], fach)


def course_code(fach, nummer, elfer, advanced):
    part = "%2s" % (fach if advanced else fach.lower())
    return ("1" if elfer else "") + part.strip() + "%d" % nummer


# --- teachers -----------------------------------------------------------
LEHRER = [
    # Kuerzel, Vorname, Nachname, Titel, Geschlecht
    ("ABR", "Annette", "Brandes", None, "W"), ("BEC", "Bernd", "Becker", None, "M"),
    ("DRE", "Dorothea", "Reinhardt", "Dr.", "W"), ("EHL", "Eike", "Ehlers", None, "M"),
    ("FRI", "Friederike", "Friedrichs", None, "W"), ("GAL", "Gerhard", "Albers", None, "M"),
    ("HAN", "Hanna", "Niemeyer", None, "W"), ("HOF", "Holger", "Hoffmann", "Dr.", "M"),
    ("JAN", "Jana", "Jansen", None, "W"), ("KAM", "Karsten", "Ammermann", None, "M"),
    ("KRU", "Kerstin", "Krüger", None, "W"), ("LOH", "Lars", "Lohmann", None, "M"),
    ("MEI", "Maren", "Meiners", None, "W"), ("MÜL", "Matthias", "Müller", None, "M"),
    ("NOR", "Nadine", "Nordmann", None, "W"), ("OLT", "Ole", "Oltmanns", None, "M"),
    ("PET", "Petra", "Petersen", None, "W"), ("RIC", "Rüdiger", "Richter", "Dr.", "M"),
    ("SAN", "Sandra", "Sander", None, "W"), ("SCH", "Stefan", "Schröder", None, "M"),
    ("TAM", "Tamara", "Thiele", None, "W"), ("VOS", "Volker", "Voß", None, "M"),
    ("WEB", "Wiebke", "Weber", None, "W"), ("WIT", "Wolfgang", "Wittkamp", None, "M"),
    ("ZIE", "Zoe", "Ziegler", None, "W"), ("KÖH", "Konrad", "Köhler", None, "M"),
]
# subjects each teacher teaches
LEHRFAECHER = {
    "ABR": ["DE", "GE"], "BEC": ["MA", "PH"], "DRE": ["BI", "CH"], "EHL": ["SP", "EK"],
    "FRI": ["FR", "EN"], "GAL": ["GE", "PO", "PL"], "HAN": ["DE", "KU"], "HOF": ["MA", "IF"],
    "JAN": ["EN", "SN"], "KAM": ["SP", "BI"], "KRU": ["DE", "RE"], "LOH": ["MA", "CH"],
    "MEI": ["EN", "DE"], "MÜL": ["PO", "EK"], "NOR": ["MU", "DE"], "OLT": ["PH", "MA"],
    "PET": ["LA", "GE"], "RIC": ["CH", "BI"], "SAN": ["KU", "WN"], "SCH": ["SP", "MA"],
    "TAM": ["FR", "PO"], "VOS": ["RK", "GE"], "WEB": ["BI", "SP"], "WIT": ["EN", "EK"],
    "ZIE": ["SF", "DE"], "KÖH": ["SF", "PO", "ST"],
}


def teacher_for(fach, i=0):
    cands = [k for k, fs in LEHRFAECHER.items() if fach in fs]
    return cands[i % len(cands)]


# --- pupils -------------------------------------------------------------
VORNAMEN_W = ["Anna", "Lea", "Marie", "Sophie", "Laura", "Lena", "Hannah", "Mia", "Johanna", "Clara",
              "Emily", "Paula", "Charlotte", "Greta", "Ida", "Frieda", "Nele", "Merle", "Jule", "Amelie",
              "Zeynep", "Aleksandra"]
VORNAMEN_M = ["Lukas", "Jonas", "Leon", "Finn", "Paul", "Felix", "Tim", "Jan", "Niklas", "Moritz",
              "Ben", "Hendrik", "Tjark", "Ole", "Malte", "Jannik", "Lasse", "Henrik", "Emre", "Mateusz",
              "Jakob", "Bastian"]
NACHNAMEN = ["Ahrens", "Bartels", "Behrens", "Bruns", "Cordes", "Dirks", "Eilers", "Folkerts", "Gerdes",
             "Harms", "Hinrichs", "Janssen", "Kramer", "Lüdeke", "Meyer", "Oetjen", "Peters", "Raddatz",
             "Schütte", "Siemers", "Tammen", "Uhlhorn", "Vogt", "Wübbena", "Ziegenbein", "Köster",
             "Hagemann", "Frerichs", "Rademacher", "Stöver", "Wendt", "Yilmaz", "Nowak", "Grünewald",
             "Thomßen", "Ihnen", "Buß", "Mählmann", "Evers", "Lange", "Ostendorf", "Sievers", "Onken",
             "Popken", "Kuhlmann", "Weiß"]
ORTE = [("26789", "Lindenhoop"), ("26790", "Birkenfehn"), ("26791", "Moorwarfen"), ("26795", "Hohenkamp"),
        ("26797", "Ellerbrook")]
STRASSEN = ["Am Deich", "Birkenweg", "Kirchstraße", "Mühlenstraße", "Schulstraße", "Lindenallee",
            "Hauptstraße", "Am Sportplatz", "Fehnkanal", "Rosenstraße", "Wiesenweg", "Kastanienweg"]

# Exam subjects by focus: (Schwerpunkt, P1, P2, P3 on increased level, P4 written and P5 oral on basic
# level, the second foreign language the profile needs or None). The 2016 rules take P1 and P2 in this
# order; every profile covers the three task fields and two of German, a foreign language, mathematics.
PROFILE16 = [
    (1, ["EN", "DE", "BI"], ["MA", "GE"], None),
    (3, ["GE", "EN", "PO"], ["MA", "BI"], None),
    (4, ["BI", "MA", "EN"], ["DE", "GE"], None),
    (2, ["KU", "DE", "EN"], ["MA", "GE"], None),
    (1, ["EN", "FR", "GE"], ["MA", "BI"], "FR"),
    (4, ["MA", "BI", "DE"], ["EN", "PO"], None),
    (3, ["GE", "DE", "PO"], ["EN", "MA"], None),
    (4, ["BI", "MA", "DE"], ["EN", "GE"], None),
]
PROFIL_SPORT = (5, ["SP", "BI", "DE"], ["MA", "GE"], None)
# 2012 and 2014: P1 and P2 may come in either order
PROFILE12 = [
    (1, ["DE", "EN", "GE"], ["MA", "BI"], None),
    (4, ["BI", "MA", "EN"], ["DE", "PO"], None),
    (3, ["GE", "EN", "PO"], ["DE", "MA"], None),
    (4, ["MA", "BI", "EN"], ["DE", "GE"], None),
]
NATURW = ["BI", "CH", "PH"]
FREMDSPR = ["EN", "FR", "LA", "SN"]

# The pupils who do not pass, and why (every other pupil passes at every time point):
FEHLT_SPORT4 = 11      # no sport course in the last half-year
FEHLT_POLITIK = 17     # no Politik-Wirtschaft course at all
FEHLT_SEMINAR3 = 26    # seminar subject only in the first two half-years
FEHLT_RELIGION = 40    # 2014 rules: no religion or values course
SCHWACH_AB_SEM1 = 9    # weak from the first half-year: block I out of reach early
SCHWACH_AB_SEM3 = 22   # marks fall off in the second year: too few courses with 5 points
SCHWACH_PRUEFUNG = 31  # passes block I, too few points in the exams (block II)
MUENDLICH_ENTSCHEIDET = 35  # an additional oral exam in P2 turns a bare pass into a failure
SPORTPROFIL = (12, 29)

pupils = []


def make_pupils():
    n = 0
    surnames = [x for x in NACHNAMEN if x not in ("Yilmaz", "Nowak")]
    rng.shuffle(surnames)
    # (count, VOGO, Eintrittsjahr)
    groups = [(38, "VOGO2016", 2016), (3, "VOGO2014", 2015), (1, "VOGO2012", 2014), (2, "VOGO2016", 2016)]
    for gi, (count, vogo, eintritt) in enumerate(groups):
        for _ in range(count):
            n += 1
            w = rng.random() < 0.52
            german_w = [x for x in VORNAMEN_W if x not in ("Zeynep", "Aleksandra")]
            german_m = [x for x in VORNAMEN_M if x not in ("Emre", "Mateusz")]
            if gi == 3:
                nn, vn = ("Karimi", "Soraya") if n % 2 else ("Rahimi", "Amir")
                w = vn == "Soraya"
            elif n in (9, 23):
                nn, vn = "Yilmaz", ("Zeynep" if n == 9 else "Emre")
                w = n == 9
            elif n in (14, 31):
                nn, vn = "Nowak", ("Aleksandra" if n == 14 else "Mateusz")
                w = n == 14
            else:
                nn = surnames.pop()
                vn = rng.choice(german_w if w else german_m)
            if vogo == "VOGO2016":
                profile = PROFIL_SPORT if n in SPORTPROFIL else PROFILE16[(n - 1) % len(PROFILE16)]
            else:
                profile = PROFILE12[(n - 39) % len(PROFILE12)]
            year = 1999 + (1 if rng.random() < 0.8 else 0) + (eintritt - 2016)
            geb = "%04d-%02d-%02d" % (year, rng.randint(1, 12), rng.randint(1, 28))
            plz, ort = rng.choice(ORTE)
            second = "FR" if rng.random() < 0.5 else ("LA" if rng.random() < 0.5 else "SN")
            second = profile[3] or second
            rel = rng.choices(["EV", "RK", "OH", "IS"], [60, 15, 18, 7])[0]
            nation = "DE"
            herkunft = 5
            if nn == "Yilmaz":
                nation = "TR" if n == 23 else "DE"
                rel = "IS"
            if nn == "Nowak":
                nation = "PL"
                rel = "RK"
            vorkurs = gi == 3  # pupils who came from abroad and took the preparatory course
            if vorkurs:
                nation = "S3"
                herkunft = 20
                rel = "IS" if n % 2 else "SO"
                second = "FR"
            strasse = "%s %d" % (rng.choice(STRASSEN), rng.randint(1, 80))
            tel = "0495%d %06d" % (rng.randint(0, 9), rng.randint(100000, 999999))
            ability = max(6.5, min(13.0, 9.6 + (rng.gauss(9.0, 2.2) - 9.0) * 1.7 / 2.2))
            musisch = rng.random() >= 0.35
            pupils.append({
                "nr": "12%03d" % n, "n": n, "w": w, "vorname": vn, "nachname": nn, "geb": geb,
                "plz": plz, "ort": ort, "strasse": strasse, "tel": tel,
                "vogo": vogo, "eintritt": eintritt, "swp": profile[0], "eN": profile[1], "gP": profile[2],
                "second": second, "rel": rel, "nation": nation, "herkunft": herkunft,
                "klasse": "11" + "abc"[(n - 1) % 3] if not vorkurs else "11c",
                "ability": ability, "vorkurs": vorkurs,
                "musisch": "KU" if "KU" in profile[1] or musisch else "MU",
                "punkte11": vogo == "VOGO2016",
            })


make_pupils()


def mark(p, fach, sem=1):
    """A half-year mark in points 0..15; sem 1..4 are the half-years of the qualification phase."""
    bias = {"MA": -0.6, "PH": -0.5, "CH": -0.4, "SP": 1.8, "KU": 0.8, "MU": 0.8, "SF": 1.0,
            "EN": 0.2, "FR": -0.3, "LA": -0.5}.get(fach, 0.0)
    if fach in p["eN"]:
        bias += 0.8
    base = p["ability"]
    if p["n"] == SCHWACH_AB_SEM1:
        base = 2.4
    elif p["n"] == SCHWACH_AB_SEM3 and sem >= 3:
        base = 2.0
    v = round(base + bias + 0.2 * sem + rng.gauss(0, 1.2))
    lo = 1 if p["n"] in (SCHWACH_AB_SEM1, SCHWACH_AB_SEM3) else 4
    return max(lo, min(15, v))


def note6(points):
    """points -> grade 1..6."""
    return 1 if points >= 14 else (6 if points == 0 else 6 - (points + 1) // 3)


def mark11(p, fach, shift=0.0):
    """A mark of the introductory phase: points for the 2016 rules, grades for the older ones."""
    v = mark(p, fach) + round(shift)
    v = max(3, min(15, v))
    return v if p["punkte11"] else note6(v)


# --- courses ------------------------------------------------------------
kurse = []          # dicts
kurs_by_code = {}
next_id = [1]
NUMMERN = {}


def add_kurs(fach, nummer, elfer, level, hours, leiste1=None, leiste2=None, teacher_index=0):
    """level: 'e' raised, 'g4' basic 4 hours, 'g2' basic 2 hours, 'E' introductory phase."""
    advanced = level == "e"
    prefix = course_code(fach, 0, elfer, advanced)[:-1]
    nummer = NUMMERN.get(prefix, 0) + 1
    NUMMERN[prefix] = nummer
    code = course_code(fach, nummer, elfer, advanced)
    k = {
        "Kuerzel": code, "Fach": fach, "Nummer": nummer, "Elfer": 1 if elfer else 0,
        "Lehrer": teacher_for(fach, teacher_index + nummer - 1 + (0 if advanced else 1)),
        "Anfang": 1, "Ende": 2 if elfer else 4,
        "Leistungskurs": 0, "ENKurs": 1 if advanced else 0,
        "GN4Kurs": 1 if level == "g4" else 0, "GN2Kurs": 1 if level in ("g2", "E") else 0,
        "Stunden12": hours, "Stunden13": hours, "SortKey": sortkey_long(fach, elfer, advanced),
        "ID": next_id[0], "Leiste1": leiste1, "Leiste2": leiste2, "level": level,
        "Pruefungsgruppe": None,
    }
    next_id[0] += 1
    kurse.append(k)
    kurs_by_code[code] = k
    return k


# bars
leisten = []


def bar(jahrg, nummer, beschr, stunden, optgruppe):
    prefix = "E " if jahrg == 0 else ("Q1" if jahrg == 1 else "Q2")
    code = "%s%2d" % (prefix, nummer)
    leisten.append((code, jahrg, nummer, beschr, stunden, optgruppe))
    return code


E_BARS = [bar(0, i, "E-Phase Schiene %d" % i, 2, 2) for i in range(1, 5)]
Q1_E = [bar(1, i, "eA-Schiene %d" % i, 4, 0) for i in range(1, 4)]
Q2_E = [bar(2, i, "eA-Schiene %d" % i, 4, 0) for i in range(1, 4)]
Q1_G = [bar(1, i, "gA-Schiene %d" % (i - 3), 4, 1) for i in range(4, 10)]
Q2_G = [bar(2, i, "gA-Schiene %d" % (i - 3), 4, 1) for i in range(4, 10)]

# E-phase courses (the rest of the introductory phase is taught in classes)
for f, count, b in [("FR", 1, 0), ("LA", 1, 0), ("SN", 1, 0), ("RE", 2, 1), ("RK", 1, 1), ("WN", 1, 1),
                    ("SP", 3, 2), ("IF", 1, 3), ("ST", 1, 3)]:
    for i in range(1, count + 1):
        add_kurs(f, i, True, "E", 2, leiste1=E_BARS[b])

# qualification phase: raised level, 4 hours (the year group keeps the hours of the rules before 2019)
E_COURSES = [("DE", 2), ("EN", 2), ("MA", 2), ("BI", 2), ("GE", 1), ("PO", 1), ("FR", 1), ("KU", 1), ("SP", 1)]
for idx, (f, count) in enumerate(E_COURSES):
    for i in range(1, count + 1):
        b = (idx + i) % 3
        add_kurs(f, i, False, "e", 4, leiste1=Q1_E[b], leiste2=Q2_E[b])
# basic level, 4 hours (core and exam subjects)
G_COURSES = [("DE", 2), ("EN", 2), ("MA", 2), ("BI", 1), ("CH", 1), ("PH", 1), ("GE", 2), ("PO", 1),
             ("EK", 1), ("FR", 1), ("LA", 1), ("SN", 1)]
for idx, (f, count) in enumerate(G_COURSES):
    for i in range(1, count + 1):
        b = (idx + i) % 6
        add_kurs(f, i, False, "g4", 4, leiste1=Q1_G[b], leiste2=Q2_G[b])
# basic level, 2 hours
G2_COURSES = [("RE", 2), ("RK", 1), ("WN", 1), ("KU", 2), ("MU", 1), ("SF", 3), ("IF", 1), ("PL", 1), ("PO", 2), ("GE", 1),
              ("SP", 3)]
for f, count in G2_COURSES:
    for i in range(1, count + 1):
        add_kurs(f, i, False, "g2", 2)
# theory of the raised sport course: one hour a week beside its four hours of practice
add_kurs("ST", 1, False, "e", 1)


def pick(fach, level, p):
    cands = [k for k in kurse if k["Fach"] == fach and k["level"] == level]
    if not cands:
        raise SystemExit("no course %s %s" % (fach, level))
    return cands[p["n"] % len(cands)]


# --- topics (kinds of sport, seminar topics) -----------------------------
themen = []
SPORT_THEMEN = [("BB", "Basketball", "BB"), ("VB", "Volleyball", "VB"), ("LA", "Leichtathletik", "LA"),
                ("SW", "Schwimmen", "SW"), ("GT", "Geräteturnen", "GT"), ("FB", "Fußball", "FB"),
                ("TA", "Tanz", "TA"), ("FT", "Fitness", "FT")]
for kenn, bez, art in SPORT_THEMEN:
    themen.append(("SP" + kenn, "SP", kenn, bez, sortkey_short("SP"), art))
# three seminar courses, each with a theme of its own in each of its three half-years
SF_THEMEN = [("11", "Nachhaltigkeit in unserer Region"), ("12", "Energiewende an der Küste"),
             ("13", "Landwirtschaft im Wandel"), ("21", "Migration und Identität"),
             ("22", "Sprache und Herkunft"), ("23", "Erinnerungskultur vor Ort"),
             ("31", "Künstliche Intelligenz im Alltag"), ("32", "Daten und Privatsphäre"),
             ("33", "Das Wattenmeer als Lebensraum")]
for kenn, bez in SF_THEMEN:
    themen.append(("SF" + kenn, "SF", kenn, bez, sortkey_short("SF"), None))

# one valence per course, also in the introductory phase: a course without
# one can be chosen by nobody once the planner is on
valenzen = []
for k in kurse:
    v = {"KursID": k["ID"], "Fach": k["Fach"], "Anfang": 1, "Ende": k["Ende"], "SortKey": sortkey_short(k["Fach"]),
         "Thema": [None] * 4, "Verwend": [4] * 4}
    if k["Fach"] == "SP" and k["level"] == "g2":
        base_i = k["Nummer"] * 2
        v["Thema"] = ["SP" + SPORT_THEMEN[(base_i + s) % len(SPORT_THEMEN)][0] for s in range(4)]
    if k["Fach"] == "SF":
        v["Thema"] = ["SF%d%d" % (k["Nummer"], s) for s in (1, 2, 3)] + [None]
        v["Ende"] = 3
        k["Ende"] = 3
    valenzen.append(v)

# --- choices and marks ----------------------------------------------------
sld = []
leistg11 = []
belfaecher = []
sprachen = []
pkurse = []
wahlinfo = []
abgeschl = []
leistvorkurse = []

KLASSE_FAECHER = ["DE", "EN", "MA", "GE", "PO", "EK", "BI", "CH", "PH"]
TYP = {"e": 4, "g4": 5, "g2": 6}
STUNDEN = {"e": 4, "g4": 4, "g2": 2}


def add_sld(p, fach, elfer, typ, von, bis, kurs, marks, funktion=0):
    row = {"SchuelerNr": p["nr"], "Elfer": 1 if elfer else 0, "Fach": fach, "Typ": typ, "Von": von, "Bis": bis,
           "Kurs": kurs["Kuerzel"] if kurs else None, "Funktion": funktion,
           "SortKey": sortkey_long(fach, elfer, typ in (0, 4)), "L": marks}
    sld.append(row)


def qualifikationsphase(p, rel_course):
    """The courses of the qualification phase: subject -> (level, first, last half-year)."""
    c = {}
    for f in p["eN"]:
        c[f] = ("e", 1, 4)
    for f in p["gP"]:
        c[f] = ("g4", 1, 4)
    for f in ["DE", "MA"]:
        c.setdefault(f, ("g4", 1, 4))
    if not any(f in c for f in FREMDSPR):
        c["EN"] = ("g4", 1, 4)
    if p["swp"] == 1 and "DE" in p["eN"][:2]:
        c.setdefault(p["second"], ("g4", 1, 4))  # a second foreign language through
    if not any(f in c for f in NATURW):
        c["BI" if p["n"] % 2 else "CH"] = ("g4", 1, 4)
    if p["swp"] == 4:
        c.setdefault("CH" if "CH" not in c and "BI" in c else "PH", ("g4", 1, 4))
    if p["swp"] in (3, 5):
        c.setdefault(p["second"], ("g4", 1, 2))  # a further language taught through the introductory phase
    if "GE" not in c:
        c["GE"] = ("g2", 1, 2)
    if "PO" not in c and p["n"] != FEHLT_POLITIK:
        c["PO"] = ("g2", 1, 2)
    if p["n"] != FEHLT_RELIGION:
        c[rel_course] = ("g2", 1, 4)
    if "SP" not in c:
        c["SP"] = ("g2", 1, 3 if p["n"] == FEHLT_SPORT4 else 4)
    c["SF"] = ("g2", 1, 2 if p["n"] == FEHLT_SEMINAR3 else 3)
    if p["swp"] == 2 and not any(f in c for f in ("MU",)):
        c["MU"] = ("g2", 1, 2)

    def stunden():
        return sum(STUNDEN[lv] * (bis - von + 1) for lv, von, bis in c.values())

    # electives until the average of 32 hours a week is reached, with a little to spare
    for f, lv, von, bis in [("PO", "g2", 1, 4), ("GE", "g2", 1, 4), (p["musisch"], "g2", 1, 2),
                            ("IF" if p["n"] % 2 or p["n"] == FEHLT_RELIGION else "PL", "g2", 1, 2),
                            ("EK", "g4", 1, 2), (p["musisch"], "g2", 1, 4)]:
        if stunden() >= 132:
            break
        if f == "PO" and p["n"] == FEHLT_POLITIK:
            continue
        old = c.get(f)
        if old is None or (old[0] == lv and old[2] < bis):
            c[f] = (lv, von, bis)
    return c


for p in pupils:
    # introductory phase: class lessons and courses
    eph = KLASSE_FAECHER + [p["musisch"]]
    for f in eph:
        leistg11.append((p["nr"], f, sortkey_short(f), 1, 2, mark11(p, f, -0.5), mark11(p, f)))
    if not p["punkte11"]:
        # the older rules ask for art and music in the introductory phase (grades of their own generator,
        # so that the rest of the example stays as it is)
        other = "MU" if p["musisch"] == "KU" else "KU"
        eph.append(other)
        leistg11.append((p["nr"], other, sortkey_short(other), 1, 2, rng11.randint(1, 3), rng11.randint(1, 3)))
    rel_course = {"EV": "RE", "RK": "RK"}.get(p["rel"], "WN")
    e_kurse = [p["second"], rel_course, "SP"] + (["IF"] if p["n"] % 4 == 0 else [])
    for f in e_kurse:
        k = pick(f, "E", p)
        add_sld(p, f, True, 6, 1, 2, k, [mark11(p, f, -0.5), mark11(p, f), None, None])
    if "SP" in p["eN"]:
        add_sld(p, "ST", True, 6, 1, 2, pick("ST", "E", p), [mark11(p, "SP"), mark11(p, "SP"), None, None],
                funktion=3)
    for f in eph + e_kurse:
        belfaecher.append((p["nr"], f, sortkey_short(f)))

    # qualification phase
    chosen = qualifikationsphase(p, rel_course)
    for f, (level, von, bis) in sorted(chosen.items(), key=lambda x: sortkey_long(x[0], False, x[1][0] == "e")):
        k = pick(f, level, p)
        marks = [mark(p, f, s + 1) if von <= s + 1 <= bis else None for s in range(4)]
        add_sld(p, f, False, TYP[level], von, bis, k, marks)
    if "SP" in p["eN"]:
        add_sld(p, "ST", False, 4, 1, 4, kurs_by_code["ST1"], [None] * 4, funktion=3)
    p["chosen"] = chosen

    # exam subjects: P1..P3 raised level, P4 written, P5 oral, replacement empty
    exams = p["eN"] + p["gP"]
    for i, f in enumerate(exams):
        kennung = 6 + i
        typ = 4 if i < 3 else 5
        klausur = mark(p, f, 4) if i < 4 else None
        mdl = mark(p, f, 4) if i == 4 else None
        art = 0
        if p["n"] == SCHWACH_PRUEFUNG:
            klausur, mdl = ([3, 4, 2, 4][i], None) if i < 4 else (None, 6)
        if p["n"] == MUENDLICH_ENTSCHEIDET:
            klausur, mdl = ([6, 5, 5, 5][i], None) if i < 4 else (None, 4)
            if i == 1:
                art, mdl = 1, 1  # the written result needed an oral exam; it went badly
        pkurse.append({"SchuelerNr": p["nr"], "Kennung": kennung, "KursTyp": typ, "Fach": f,
                       "Klausur": klausur, "Mdl": mdl, "MdlPruefungsArt": art, "Vorbereitungszeit": 30,
                       "PGR": None, "TagZeitRaum": None})
    pkurse.append({"SchuelerNr": p["nr"], "Kennung": 11, "KursTyp": 5, "Fach": None, "Klausur": None, "Mdl": None,
                   "MdlPruefungsArt": 0, "Vorbereitungszeit": 30, "PGR": None, "TagZeitRaum": None})

    # languages: English from year 5, the second language from year 6
    en_points = [x for x in leistg11 if x[0] == p["nr"] and x[1] == "EN"][0]
    sprachen.append((p["nr"], 5, 13, "EN", note6(mark(p, "EN")), en_points[5], en_points[6], 2, 1))
    second_rows = [r for r in sld if r["SchuelerNr"] == p["nr"] and r["Fach"] == p["second"] and r["Elfer"]]
    l1, l2 = second_rows[0]["L"][0], second_rows[0]["L"][1]
    sprachen.append((p["nr"], 6, 13 if p["second"] in chosen else 11, p["second"], note6(mark(p, p["second"])),
                     l1, l2, 1, 1))
    if p["n"] % 9 == 0 and p["second"] != "LA":
        # Latin from year 8 to 10, finished before the upper school
        sprachen.append((p["nr"], 8, 10, "LA", 3, None, None, 0, 1))
        abgeschl.append((p["nr"], "LA", 8, 10, 3.0))

    # kinds of sport wanted: those of the basic sport course, half-year by half-year
    sp = [r for r in sld if r["SchuelerNr"] == p["nr"] and r["Fach"] == "SP" and not r["Elfer"]
          and r["Typ"] == TYP["g2"]]
    wunsch = [None] * 4
    if sp:
        v = [x for x in valenzen if x["KursID"] == kurs_by_code[sp[0]["Kurs"]]["ID"]][0]
        for h in range(sp[0]["Von"], sp[0]["Bis"] + 1):
            wunsch[h - 1] = v["Thema"][h - 1]
    wahlinfo.append(tuple([p["nr"]] + wunsch))

    if p["vorkurs"]:
        # preparatory course: grades 1..6
        for f, fachart in [("DE", 0), ("EN", 0), ("MA", 0), ("FR", 0)]:
            # both passed it well enough to go on into the introductory phase
            leistvorkurse.append((p["nr"], f, sortkey_short(f), 1, 2, min(3, note6(mark(p, f))),
                                  min(3, note6(mark(p, f))), 1, 0, fachart))

# exam groups: one per course and exam subject; oral exams of P5 get slots
raeume = [("A101", "Raum A101"), ("A102", "Raum A102"), ("B201", "Fachraum Biologie"),
          ("B202", "Fachraum Chemie"), ("C001", "Kunstraum"), ("H1", "Sporthalle 1")]
pgr = {}
tzr = []


# bars: no pupil has two courses on one bar and no teacher two courses on one
# bar. The courses of a group get bars by backtracking; a pupil may switch to
# a parallel course of the same subject so that his courses lie on distinct bars.
def assign_bars(group, bars1, bars2, fest=None):
    codes = [k["Kuerzel"] for k in group]
    parallel = {}
    for k in group:
        parallel.setdefault(k["Fach"], []).append(k["Kuerzel"])
    rows = {}
    for r in sld:
        if r["Kurs"] in codes:
            rows.setdefault(r["SchuelerNr"], []).append(r)
    # the course picked first comes first
    bedarf = {nr: [[r["Kurs"]] + [c for c in parallel[kurs_by_code[r["Kurs"]]["Fach"]] if c != r["Kurs"]] for r in rs]
              for nr, rs in rows.items()}
    lehrer = [(a["Kuerzel"], b["Kuerzel"]) for a in group for b in group
              if a["Kuerzel"] < b["Kuerzel"] and a["Lehrer"] == b["Lehrer"]]
    farbe = {}

    def wahl(subjects):
        """The first courses, one per subject, on distinct bars (unplaced ones fit anywhere)."""
        def weiter(i, belegt, gewaehlt):
            if i == len(subjects):
                return gewaehlt
            for c in subjects[i]:
                f = farbe.get(c)
                if f is None or f not in belegt:
                    r = weiter(i + 1, belegt | ({f} if f is not None else set()), gewaehlt + [c])
                    if r is not None:
                        return r
            return None
        return weiter(0, frozenset(), [])

    def setze(i):
        if i == len(codes):
            return True
        c = codes[i]
        # parallel courses of a subject on one bar where that works
        geschwister = [farbe[x] for x in parallel[kurs_by_code[c]["Fach"]] if x in farbe]
        for b in geschwister + [b for b in range(len(bars1)) if b not in geschwister]:
            farbe[c] = b
            if all(farbe.get(x) != farbe.get(y) or farbe.get(x) is None for x, y in lehrer) \
                    and all(wahl(subj) is not None for subj in bedarf.values()):
                if setze(i + 1):
                    return True
            del farbe[c]
        return False

    if fest:
        # fest: bar index by subject, or by course code where it differs
        farbe.update({c: fest.get(c, fest[kurs_by_code[c]["Fach"]]) for c in codes})
        if any(farbe[x] == farbe[y] for x, y in lehrer) or any(wahl(subj) is None for subj in bedarf.values()):
            raise SystemExit("bar layout does not fit: " + " ".join(codes))
    elif not setze(0):
        raise SystemExit("no bar layout for " + " ".join(codes))
    for k in group:
        b = farbe[k["Kuerzel"]]
        k["Leiste1"] = bars1[b]
        k["Leiste2"] = bars2[b] if bars2 else None
    for nr, rs in rows.items():
        for r, c in zip(rs, wahl(bedarf[nr])):
            r["Kurs"] = c


# introductory phase: the second languages, religion, sport and computing each on a bar of their own; the
# second course of religion has the same teacher as the first and shares the bar of computing
assign_bars([k for k in kurse if k["level"] == "E" and k["Fach"] != "ST"], E_BARS, None,
            {"FR": 0, "LA": 0, "SN": 0, "RE": 1, "RK": 1, "WN": 1, "SP": 2, "IF": 3, "1re2": 3})
assign_bars([k for k in kurse if k["level"] == "e" and k["Fach"] != "ST"], Q1_E, Q2_E)
assign_bars([k for k in kurse if k["level"] == "g4"], Q1_G, Q2_G)
for k in kurse:
    if k["Fach"] == "ST":
        k["Leiste1"] = k["Leiste2"] = None  # sport theory runs beside the bars


def course_of(p_nr, fach):
    for r in sld:
        if r["SchuelerNr"] == p_nr and r["Fach"] == fach and not r["Elfer"] and r["Kurs"]:
            k = kurs_by_code[r["Kurs"]]
            if k["level"] in ("e", "g4"):
                return k
    return None


for row in pkurse:
    if row["Fach"] is None:
        continue
    k = course_of(row["SchuelerNr"], row["Fach"])
    if k is None:
        raise SystemExit("no course for exam subject %s of %s" % (row["Fach"], row["SchuelerNr"]))
    code = k["Kuerzel"]
    if code not in pgr:
        prot = teacher_for(k["Fach"], 1)
        if prot == k["Lehrer"]:
            prot = teacher_for(k["Fach"], 2)
        pgr[code] = {"Kuerzel": code, "Fach": k["Fach"], "Nummer": k["Nummer"], "Leistungskurs": k["ENKurs"],
                     "Pruefer": k["Lehrer"], "Protokollant": prot, "FPL": teacher_for(k["Fach"], 3),
                     "SortKey": sortkey_long(k["Fach"], False, k["ENKurs"])[2:]}
        k["Pruefungsgruppe"] = code
    row["PGR"] = code

# the P5 exams in the stored form of the plan: code "4", then day, time and room as "%2d%2d%2d";
# one exam per day and time, so no teacher sits in two rooms at once; the pair of the multiple exam
# first, at consecutive times of one room; a tzr row for every cell of the plan's size
PLAN_TAGE, PLAN_ZEITEN, PLAN_RAEUME = 4, 12, 2
p5_rows = [r for r in pkurse if r["Kennung"] == 10 and r["PGR"]]
mfp_pair = [r for r in p5_rows if r["PGR"] == p5_rows[0]["PGR"]][:2]
for s, row in enumerate(mfp_pair + [r for r in p5_rows if r not in mfp_pair]):
    day, time = 1 + s // PLAN_ZEITEN, 1 + s % PLAN_ZEITEN
    row["TagZeitRaum"] = "4%2d%2d%2d" % (day, time, 1 + (day - 1) % PLAN_RAEUME)
for day in range(1, PLAN_TAGE + 1):
    for time in range(1, PLAN_ZEITEN + 1):
        minute = 8 * 60 + (time - 1) * 40
        for room in range(1, PLAN_RAEUME + 1):
            tzr.append(("4%2d%2d%2d" % (day, time, room), "2019-05-%02d" % (5 + day),
                        "%02d:%02d:00" % (minute // 60, minute % 60), raeume[room - 1][0]))

# term papers: every pupil writes one in a half-year of the seminar subject, on a topic of its theme
FACHARBEIT_THEMEN = {
    1: ["Windenergie an der Küste", "Mikroplastik in der Ems", "Moorschutz im Landkreis", "Regionale Lebensmittel"],
    2: ["Die Emigration nach Amerika im 19. Jahrhundert", "Sprache in sozialen Netzwerken",
        "Plattdeutsch heute", "Gedenkorte in unserer Stadt"],
    3: ["Algorithmen in Bewerbungsverfahren", "Datenschutz in Schülerchats", "Vogelzug über dem Watt",
        "Sprachassistenten im Alltag"],
}
facharbeit = {}
for p in pupils:
    sf = [r for r in sld if r["SchuelerNr"] == p["nr"] and r["Fach"] == "SF" and not r["Elfer"]][0]
    nummer = kurs_by_code[sf["Kurs"]]["Nummer"]
    sem = min(sf["Bis"], 1 + p["n"] % 3 if p["n"] % 5 else 2)
    facharbeit[p["nr"]] = (sem, FACHARBEIT_THEMEN[nummer][p["n"] % 4], sf["L"][sem - 1])

# --- SQL -------------------------------------------------------------------
q = base.q


def insert(table, cols, rows, chunk=200):
    out = []
    for i in range(0, len(rows), chunk):
        part = rows[i:i + chunk]
        out.append("INSERT INTO `%s` (%s) VALUES\n%s;" % (
            table, ", ".join("`%s`" % c for c in cols),
            ",\n".join("  (" + ", ".join(q(v) for v in r) + ")" for r in part)))
    return "\n".join(out)


def main():
    parts = ["-- Example year group 1612: entry into the upper school in 2016, Abitur in 2019.",
             "-- Every person in it is invented. Written by tools/gen_1612.py; do not edit by hand.", ""]
    # master data as for a new year group
    master = open(os.path.join(HERE, "..", "scripts", "insert_jahrgang_basedata.sql"), encoding="utf-8").read()
    master = master.replace("SET FOREIGN_KEY_CHECKS = 0;", "").replace("SET FOREIGN_KEY_CHECKS = 1;", "")
    master = master.replace("-- Master data of a new year group and of the base-data database.", "-- master data")
    parts.append(master.strip())
    parts.append(insert("lehrer", ["Kuerzel", "Vorname", "Nachname", "Titel", "Geschlecht", "Anrede"],
                        [(k, v, n, t, g, "Frau" if g == "W" else "Herr") for (k, v, n, t, g) in LEHRER]))
    parts.append(insert("klassenlehrer", ["Klasse", "Lehrer"],
                        [("11a", "ABR"), ("11b", "GAL"), ("11c", "JAN"), ("VK", "ZIE")]))
    rows = []
    for klasse, ti in [("11a", 0), ("11b", 1), ("11c", 2)]:
        for f in KLASSE_FAECHER + ["KU", "MU"]:
            rows.append((klasse, f, sortkey_short(f), teacher_for(f, ti), None))
    parts.append(insert("leistg11lehrer", ["Klasse", "Fach", "SortKey", "Lehrer1", "Lehrer2"], rows))
    parts.append(insert("leistvorkurselehrer", ["Klasse", "Fach", "SortKey", "Lehrer1", "Lehrer2"],
                        [("VK", f, sortkey_short(f), teacher_for(f, 0), None) for f in ["DE", "EN", "MA"]]))
    parts.append(insert("leisten", ["Kuerzel", "Jahrg", "Nummer", "Beschr", "Stunden", "OptGruppe"], leisten))
    rows = []
    for i, (code, jahrg, nummer, _, stunden, _) in enumerate(leisten):
        for h in range(stunden):
            tag = 1 + (i + h * 2) % 5
            stunde = 1 + (nummer * 2 + h) % 8
            rows.append((code, tag, stunde, None, 1 if h == 0 else 0))
    rows = list({(r[0], r[1], r[2]): r for r in rows}.values())
    parts.append(insert("stunden", ["Leiste", "Tag", "Stunde", "Zusatz", "Kernstunde"], rows))
    parts.append(insert("lehrersperren", ["Lehrer", "Leiste", "Von", "Bis"],
                        [("DRE", Q1_G[0], 1, 2), ("KÖH", Q2_E[2], 3, 4)]))
    parts.append(insert("pgr", ["Kuerzel", "Fach", "Nummer", "Leistungskurs", "Pruefer", "Protokollant", "FPL",
                                "SortKey"],
                        [tuple(g[c] for c in ["Kuerzel", "Fach", "Nummer", "Leistungskurs", "Pruefer",
                                               "Protokollant", "FPL", "SortKey"]) for g in pgr.values()]))
    kcols = ["Kuerzel", "Fach", "Nummer", "Elfer", "Pruefungsgruppe", "Lehrer", "Anfang", "Ende", "Leistungskurs",
             "ENKurs", "GN4Kurs", "GN2Kurs", "Stunden12", "Stunden13", "SortKey", "ID", "Leiste1", "Leiste2"]
    parts.append(insert("kurse", kcols, [tuple(k[c] for c in kcols) for k in kurse]))
    parts.append(insert("themen", ["Kuerzel", "Fach", "Kennung", "Bez", "SortKey", "Sportart"], themen))
    parts.append(insert("valenzen", ["KursID", "Fach", "Anfang", "Ende", "SortKey", "Thema1", "Verwend1", "Thema2",
                                     "Verwend2", "Thema3", "Verwend3", "Thema4", "Verwend4"],
                        [(v["KursID"], v["Fach"], v["Anfang"], v["Ende"], v["SortKey"],
                          v["Thema"][0], v["Verwend"][0], v["Thema"][1], v["Verwend"][1],
                          v["Thema"][2], v["Verwend"][2], v["Thema"][3], v["Verwend"][3]) for v in valenzen]))
    parts.append(insert("raeume", ["Kuerzel", "Bezeichnung"], raeume))
    parts.append(insert("tzr", ["TagZeitRaum", "Tag", "Zeit", "Raum"], tzr))
    scols = ["SchuelerNr", "Eintrittsjahr", "Nachname", "Vorname", "Geburtsdatum", "Geschlecht", "ZeugnisVorname",
             "Strasse", "PLZ", "Wohnort", "Telefon", "Religion", "Religionsunterricht", "Nation", "Tutor", "Klasse11",
             "Jahrgang11Teilgenommen", "Versetzt11", "Ueberprueft", "Latinum", "VOGO", "Schwerpunkt",
             "DauerBildungsgang", "Herkunft", "guid", "Erziehungsberechtigt", "EintrittSchule", "EintrittDatum",
             "ArbeitsV111", "ArbeitsV111KF", "SozialV111", "SozialV111KF", "ArbeitsV112", "ArbeitsV112KF",
             "SozialV112", "SozialV112KF", "Versaeumt111", "Entschuldigt111", "Versaeumt112", "Entschuldigt112",
             "VorkursTeilgenommen", "KlasseVorkurs", "Bemerkungen", "EMail", "VollJaehrig", "FArbeitThema",
             "FacharbeitSem", "FArbeitLeistung", "SportPraktisch", "Geburtsort"]
    # places of birth for the certificate, taken in turn (no draw, so the rest stays as it is)
    geburtsorte = ["Leer", "Aurich", "Emden", "Oldenburg", "Norden", "Papenburg", "Wittmund", "Bremen"]
    verhalten = dict((k, e) for e, k in base.VERHALTEN)
    rows = []
    for p in pupils:
        kf1 = str(rng.choice([2, 3, 3, 3, 4]))
        kf2 = str(rng.choice([1, 2, 3, 3]))
        y, m, d = (int(x) for x in p["geb"].split("-"))
        tutor_course = [r for r in sld if r["SchuelerNr"] == p["nr"] and r["Typ"] == 4 and r["Fach"] == p["eN"][0]][0]
        tutor = kurs_by_code[tutor_course["Kurs"]]["Lehrer"]
        versaeumt = rng.choice([0, 2, 4, 6, 8, 12, 20])
        eltern = None if "%04d-%02d-%02d" % (y + 18, m, d) < "2016-08-01" else \
            "%s %s" % (rng.choice(["Frank", "Sabine", "Heike", "Thomas", "Ingrid", "Jörg"]), p["nachname"])
        # the year of entry as the record card compares it with the year group's number: ending in
        # its last two digits (12); the repeaters entered one or two years before
        eintrittsjahr = 2012 - (2016 - p["eintritt"])
        rows.append((
            p["nr"], eintrittsjahr, p["nachname"], p["vorname"], p["geb"], "W" if p["w"] else "M", p["vorname"],
            p["strasse"], p["plz"], p["ort"], p["tel"], p["rel"], 0 if p["rel"] in ("OH", "IS", "SO") else 1,
            p["nation"], tutor, p["klasse"], 1, 1, None, 2 if p["second"] == "LA" else 0, p["vogo"], p["swp"], 13,
            p["herkunft"], str(uuid.UUID(int=rng.getrandbits(128), version=4)), eltern,
            "Gymnasium Lindenhoop", "%04d-08-01" % (p["eintritt"] if p["vorkurs"] else 2010),
            verhalten[kf1], kf1, verhalten[kf2], kf2, verhalten[kf1], kf1, verhalten[kf2], kf2,
            versaeumt, versaeumt - min(versaeumt, 2), versaeumt // 2, versaeumt // 2,
            1 if p["vorkurs"] else 0, "VK" if p["vorkurs"] else None,
            "Wiederholt die Qualifikationsphase." if p["vogo"] != "VOGO2016" else None,
            None, "%04d-%02d-%02d" % (y + 18, m, d),
            facharbeit[p["nr"]][1], facharbeit[p["nr"]][0], facharbeit[p["nr"]][2],
            mark(p, "SP", 4) if "SP" in p["eN"] else None,
            geburtsorte[len(rows) % len(geburtsorte)],
        ))
    parts.append(insert("schueler", scols, rows))
    scol = ["SchuelerNr", "Elfer", "Fach", "Typ", "Von", "Bis", "Kurs", "Funktion", "SortKey", "Leistung1",
            "Leistung2", "Leistung3", "Leistung4"]
    parts.append(insert("sld", scol, [tuple(r[c] for c in scol[:9]) + tuple(r["L"]) for r in sld]))
    pcol = ["SchuelerNr", "Kennung", "KursTyp", "Fach", "PGR", "Klausur", "Mdl", "MdlPruefungsArt", "TagZeitRaum",
            "Vorbereitungszeit"]
    parts.append(insert("pkurse", pcol, [tuple(r[c] for c in pcol) for r in pkurse]))
    parts.append(insert("leistg11", ["SchuelerNr", "Fach", "SortKey", "Von", "Bis", "Leistung1", "Leistung2"],
                        leistg11))
    parts.append(insert("belfaecher", ["SchuelerNr", "Fach", "SortKey"], belfaecher))
    parts.append(insert("sprachen", ["SchuelerNr", "Von", "Bis", "Fach", "Note10", "Note111", "Note112", "Typ",
                                     "AnzeigeImZeugnis"], sprachen))
    parts.append(insert("wahlinfo", ["SchuelerNr", "SA1", "SA2", "SA3", "SA4"], wahlinfo))
    parts.append(insert("abgeschlfaecher", ["SchuelerNr", "Fach", "Von", "Bis", "Note"], abgeschl))
    parts.append(insert("leistvorkurse", ["SchuelerNr", "Fach", "SortKey", "Von", "Bis", "Leistung1", "Leistung2",
                                          "abschluss", "wiederholung", "fachart"], leistvorkurse))
    pair = mfp_pair
    if len(pair) == 2:
        parts.append(insert("mfp", ["Art", "Pruefungsgruppe", "SchuelerNr1", "SchuelerNr2", "SortKey"],
                            [(2, pair[0]["PGR"], pair[0]["SchuelerNr"], pair[1]["SchuelerNr"],
                              pgr[pair[0]["PGR"]]["SortKey"])]))
    parts.append(insert("zeugnbemerk", ["Eintrag", "Kurzform"], [
        ("Die Schülerin / der Schüler hat mit Erfolg an der Arbeitsgemeinschaft teilgenommen.", "AG"),
        ("Die Schülerin / der Schüler war als Klassensprecher/in tätig.", "KS"),
        ("Die Schülerin / der Schüler hat am Schüleraustausch teilgenommen.", "AUS")]))
    parts.append(insert("info", ["KeyValue", "Memo1"], [
        ("LastSchuelerNr", str(len(pupils))), ("StandardMdlVZ", "30"),
        ("PKVorsitzBez2", "Dr. Hinrike Janssen")]))
    parts.append("")
    with open(os.path.join(HERE, "..", "scripts", "insert_jahrgang_1612_testdata.sql"), "w", encoding="utf-8") as f:
        f.write("\n\n".join(parts))
    print("pupils", len(pupils), "kurse", len(kurse), "sld", len(sld), "pkurse", len(pkurse), "pgr", len(pgr),
          "tzr", len(tzr))


HERE = os.path.dirname(os.path.abspath(__file__))

if __name__ == "__main__":
    main()
