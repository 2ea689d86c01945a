#!/usr/bin/env python3
# Writes a small .xls test workbook: python3 makexls.py OUT SHEETS [ROW COL VALUE]...
# ROW and COL count from 1; SHEET:ROW:COL:VALUE with VALUE "n:<number>" or "t:<text>".
import sys
import xlwt

out, sheets = sys.argv[1], int(sys.argv[2])
book = xlwt.Workbook(encoding="utf-8")
pages = [book.add_sheet("Tabelle%d" % (i + 1)) for i in range(sheets)]
for spec in sys.argv[3:]:
    sheet, row, col, value = spec.split(":", 3)
    kind, text = value.split(":", 1) if ":" in value else ("t", value)
    cell = float(text) if kind == "n" else text
    pages[int(sheet) - 1].write(int(row) - 1, int(col) - 1, cell)
book.save(out)
