#!/usr/bin/env python3
"""Writes scripts/insert_jahrgang_basedata.sql from the master-data lists
given as text below (one list per table, entries separated by "; ")."""
import os

FAECHER = "AG Arbeitsgemeinschaft 29 S 2 1 1 1; BI Biologie 26 C 4 1 1 0; CH Chemie 25 C 3 1 1 0; DE Deutsch 0 A 1 1 1 0; EB Erdkunde 13 B 2 0 0 1; EK Erdkunde 13 B 2 1 1 1; EN Englisch 1 A 2 1 1 0; FF Französisch 2 A 2 0 0 0; FR Französisch 2 A 2 1 1 0; GB Geschichte bili 12 B 2 0 0 1; GE Geschichte 12 B 2 1 1 1; GR Griechisch 5 A 2 1 1 0; IF Informatik 27 C 3 0 0 0; KU Kunst 8 A 3 1 0 0; L7 Latein 4 A 1 0 0 1; L9 Latein 4 A 1 0 0 1; LA Latein 4 A 2 1 1 0; MA Mathematik 23 C 1 1 1 0; MC Musik 9 A 3 0 0 0; MU Musik 9 A 3 1 1 0; NL Niederländisch 7 A 1 0 1 1; PA Pädagogik 16 B 2 0 1 0; PB Politik-Wirtschaft bili 11 B 2 0 0 0; PH Physik 24 C 2 1 1 0; PL Philosophie 15 B 2 0 1 0; PO Politik-Wirtschaft 11 B 2 1 1 0; RE evangelische Religion 21 B 2 1 1 0; RK katholische Religion 20 B 2 0 1 0; RU Russisch 7 A 1 0 0 0; S Arbeitsgemeinschaft 29 S 2 0 0 0; S1 Spanisch 3 A 2 0 1 1; SF Seminarfach 34 S 1 0 0 1; SN Spanisch 3 A 2 0 1 0; SP Sport 33 S 1 1 1 1; ST Sporttheorie 33 S 1 0 1 0; VB Volleyball 33 S 1 0 0 0; WL Wirtschaftslehre 0 B 2 0 0 0; WN Werte und Normen 22 B 2 0 0 0"
FACHVORGABEN = "1 DE 4 7; 1 EN 4 6; 1 SF 6 –; 1 SP 6 –; 2 DE 4 7; 2 KU 4 6; 2 MU 6 –; 2 SF 6 –; 2 SP 6 –; 3 DE 4 7; 3 GE 4 6; 3 PO 4 8; 3 SF 6 –; 3 SP 6 –; 4 BI 4 6; 4 MA 4 7; 4 SF 6 –; 4 SP 6 –; 5 BI 4 7; 5 SF 6 –; 5 SP 4 6"
VERHALTEN = [("entspricht nicht den Erwartungen", "5"), ("entspricht den Erwartungen mit Einschränkungen", "4"),
             ("entspricht den Erwartungen", "3"), ("entspricht den Erwartungen in vollem Umfang", "2"),
             ("verdient besondere Anerkennung", "1")]
RELIGIONEN = "AL alevitisch 6; EV evangelisch 1; GO grieschisch-orthodox –; IS islamisch 5; OA keine Angabe 0; OH ohne 8; RK katholisch 3; SO sonstige 7"
SPORTARTEN = "AS Angloamerikanische Spiele –; BB Basketball –; BD Badminton –; FB Fußball –; FT Fitness 1; GT Geräteturnen 1; GY Gymnastik 1; HB Handball 0; HO Hockey –; KÄ Kämpfen 1; LA Leichtathletik 1; PA Le Parkour 1; RU Rudern 1; SB Baseball –; SK Ski 1; SU Windsurfen 1; SW Schwimmen 1; TA Tanz 1; TT Tischtennis –; TW Trampolin 1; VB Volleyball –"
HERKUNFT = "1 Versetzung/Zugang aus vorherg. SJG - Grundschule; 3 Versetzung/Zugang aus vorherg. SJG - Hauptschule, HS-Zweig KGS, HRS; 4 Versetzung/Zugang aus vorherg. SJG - Realschule, RS-Zweig KGS; 5 Versetzung/Zugang aus vorherg. SJG - Gymnasium, Gymn.Zweig KGS; 6 Versetzung/Zugang aus vorherg. SJG - IGS, FWS, OS and. Bundesländer; 7 Versetzung/Zugang aus vorherg. SJG - Förderschule/FöS.kl.; 8 Versetzung/Zugang aus vorherg. SJG - Sprachlernklasse; 9 Zugang aus berufsbildender Schule; 11 Wiederholung - Grundschule; 13 Wiederholung - Hauptschule, HS-Zweig KGS, HRS; 14 Wiederholung - Realschule, RS-Zweig KGS; 15 Wiederholung - Gymnasium, Gymn.Zweig KGS; 16 Wiederholung - IGS, FWS, OS and. Bundesländer; 17 Wiederholung/Verbleiben - FÖS/FöS-Kl; 18 Wiederholung/Verbleiben - Sprachlernklasse; 20 Zugang aus dem Ausland; 30 Zugang in Schulkindergarten und Vorklasse / Sonstiger Zugang; 40 Vorzeitige Einschulung deutscher Schüler/-innen; 50 Fristgemäße Einschulung deutscher Schüler/-innen; 60 Verspätete Einschulung bzw. Wiedereinschulung dt. Sch.; 70 Vorzeitige Einschulung ausländischer Schüler/-innen; 80 Fristgemäße Einschulung ausländischer Schüler/-innen; 90 Verspätete Einschulung bzw. Wiedereinschulung ausl. Sch."
NATIONEN = 'AD Andorra 123; AF Afghanistan –; AL Albanien 121; AT Österreich 151; AU Australien/Ozeanien 599; BA Bosnien-Herzegowina 122; BE Belgien 124; BG Bulgarien 125; BO Bolivien –; BY Weißrussland 169; CA Kanada 348; CH Chile 158; CY Zypern 181; CZ Tschechische Republik 164; DE deutsch 0; DK Dänemark 126; EC Ecuador –; EE Estland 127; ES Spanien 161; FI Finnland 128; FR Frankreich 129; GB Großbritannien und Nordirland 168; GR Griechenland 134; HR Kroatien 130; HU Ungarn 165; IE Irland 135; IN Iran –; IR Iran, Islamische Republik 439; IS islamisch 136; IT "Italien " 137; JP Japan 442; KA Kanada –; KO Kosovo 150; LB libanesisch –; LI Liechtenstein 141; LT Litauen 142; LU Luxemburg 143; LV Lettland 139; MA Marokko 252; MC Monaco 147; MD Moldau, Republik 146; ME Montenegro 140; MK Mazedonien 144; MT Malta 145; NL Niederlande 148; NO Norwegen 149; O ohne Angabe –; OO Ungeklärt / ohne Angabe 998; PL Polen 152; PO polnisch –; PT Portugal 153; RO Rumänien 154; RS Serbien 133; RU russisch 160; S0 Staatenlos 997; S1 sonstige afrikanische Staaten 299; S2 sonstige amerikanische Staaten 399; S3 sonstige asiatische Staaten 499; S4 sonstige europäische Staaten 199; SA sonstige Asiaten –; SE sonstige Europa 157; SF sonstige Afrikaner –; SI Slowenien 131; SK Slowakei 155; SM Serbien Montenegro 156; TK türkisch –; TN Tunesien 285; TR Türkei 163; UA Ukraine 166; US Amerika 368; VI vietnamesisch –; VN Vietnam 432'


def q(v):
    if v is None:
        return "NULL"
    if isinstance(v, (int, float)):
        return repr(v)
    return "'" + v.replace("\\", "\\\\").replace("'", "''") + "'"


def num(t):
    return None if t == "–" else int(t)


def entries(s):
    return [e.strip() for e in s.split("; ")]


def key_text_num(s):
    """'KK text words N' -> (KK, text, N)."""
    out = []
    for e in entries(s):
        k, rest = e.split(" ", 1)
        text, n = rest.rsplit(" ", 1)
        if text.startswith('"') and text.endswith('"'):
            text = text[1:-1]
        out.append((k, text, num(n)))
    return out


def insert(table, cols, rows):
    lines = [f"INSERT INTO `{table}` (" + ", ".join(f"`{c}`" for c in cols) + ") VALUES"]
    lines.append(",\n".join("  (" + ", ".join(q(v) for v in r) + ")" for r in rows) + ";")
    return "\n".join(lines)


def main():
    parts = ["-- Master data of a new year group and of the base-data database.", "",
             "SET FOREIGN_KEY_CHECKS = 0;", ""]
    rows = []
    for e in entries(FAECHER):
        t = e.split(" ")
        k, name, rest = t[0], " ".join(t[1:-6]), t[-6:]
        rows.append((k, name, int(rest[0]), rest[1], int(rest[2]), int(rest[3]), int(rest[4]), int(rest[5])))
    assert len(rows) == 38
    parts.append(insert("faecher", ["Kuerzel", "Name", "Kategorie", "Aufgabenfeld", "ZeugnisPos",
                                     "Leistungsfach", "Pruefungsfach", "EpochalEPh"], rows))
    rows = []
    for e in entries(FACHVORGABEN):
        s, f, kt, pk = e.split(" ")
        rows.append((int(s), f, int(kt), num(pk)))
    parts.append(insert("fachvorgaben", ["Schwerpunkt", "Fach", "KursTyp", "PKennung"], rows))
    for t in ("arbeitsv", "sozialv"):
        parts.append(insert(t, ["Eintrag", "Kurzform"], VERHALTEN))
    parts.append(insert("religionen", ["Kuerzel", "Bez", "Schluessel"], key_text_num(RELIGIONEN)))
    parts.append(insert("sportarten", ["Kuerzel", "Bezeichnung", "Individual"], key_text_num(SPORTARTEN)))
    rows = []
    for e in entries(HERKUNFT):
        n, text = e.split(" ", 1)
        rows.append((int(n), text))
    parts.append(insert("herkunft", ["Schluessel", "Bezeichnung"], rows))
    nat = key_text_num(NATIONEN)
    assert len(nat) == 72, len(nat)
    parts.append(insert("nationen", ["Kuerzel", "Bez", "Schluessel"], nat))
    parts.append(insert("sperre", ["Benutzer"], [("Velmor",)]))
    parts += ["", "SET FOREIGN_KEY_CHECKS = 1;", ""]
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "..", "scripts", "insert_jahrgang_basedata.sql"), "w", encoding="utf-8") as f:
        f.write("\n\n".join(parts))


if __name__ == "__main__":
    main()
