#!/usr/bin/env python3
"""Reads CSV files as a user's own script or spreadsheet would and compares
every cell with the cells expected.

    python3 csv_cells.py MANIFEST.json

The manifest is a list of checks, each an object:

  {"file": PATH, "reader": "rfc4180" | "excel" | "libreoffice",
   "encoding": "utf-8" | "cp852", "cells": [[cell, ...], ...]}

rfc4180 reads the file with Python's csv module as RFC 4180 says: "," between
fields, '"' quoting with doubled quotes, strict. excel reads it with the
matching dialect: the UTF-8 byte-order mark first (required), ";" between
fields. Both require CR LF after every record. The expected cells are texts,
an empty record stands for an empty line.

libreoffice reads a CSV that LibreOffice wrote with every text cell quoted and
numbers bare: an expected cell is {"text": "..."}, {"number": 1.5} or null for
an empty cell. LibreOffice writes every record as wide as the widest, so the
empty cells at the end of a record, expected or read, are left out.

Prints every difference and exits with 1 when there is one.
"""

import csv
import io
import json
import math
import sys


def line_ends_are_crlf(raw):
    return all(i > 0 and raw[i - 1] == 0x0D for i, b in enumerate(raw) if b == 0x0A) and not raw.replace(
        b"\r\n", b""
    ).count(b"\r")


def read_csv(raw, reader, encoding):
    problems = []
    if reader == "excel":
        if not raw.startswith(b"\xef\xbb\xbf"):
            problems.append("no UTF-8 byte-order mark at the start")
        text = raw.decode("utf-8-sig")
        delimiter = ";"
    else:
        if raw.startswith(b"\xef\xbb\xbf"):
            problems.append("a byte-order mark at the start")
        text = raw.decode(encoding)
        delimiter = ","
    if not line_ends_are_crlf(raw):
        problems.append("a line end other than CR LF")
    rows = list(csv.reader(io.StringIO(text, newline=""), delimiter=delimiter, quotechar='"',
                           doublequote=True, strict=True))
    return rows, problems


def read_libreoffice(raw):
    """Fields as (text, quoted) of LibreOffice's CSV: "," and '"'."""
    text = raw.decode("utf-8")
    rows, row, field, quoted, i = [], [], "", False, 0
    at_field_start = True
    while i < len(text):
        ch = text[i]
        if at_field_start and ch == '"':
            quoted, at_field_start, i = True, False, i + 1
            while True:
                if i >= len(text):
                    raise ValueError("unterminated quoted field")
                if text[i] == '"':
                    if i + 1 < len(text) and text[i + 1] == '"':
                        field, i = field + '"', i + 2
                        continue
                    i += 1
                    break
                field, i = field + text[i], i + 1
            continue
        if ch == ",":
            row.append((field, quoted))
            field, quoted, at_field_start, i = "", False, True, i + 1
            continue
        if ch in "\r\n":
            row.append((field, quoted))
            rows.append(row)
            row, field, quoted, at_field_start = [], "", False, True
            i += 2 if text.startswith("\r\n", i) else 1
            continue
        field, at_field_start, i = field + ch, False, i + 1
    if row or field or quoted:
        row.append((field, quoted))
        rows.append(row)
    return [without_empty_end([{"text": f} if q else (None if f == "" else {"number": float(f)}) for f, q in row])
            for row in rows]


def without_empty_end(cells):
    cells = list(cells)
    while cells and cells[-1] is None:
        cells.pop()
    return cells


def same_cell(expected, got):
    if expected is None or got is None or "text" in expected or "text" in got:
        return expected == got
    a, b = expected["number"], got["number"]
    return math.isclose(a, b, rel_tol=1e-12, abs_tol=1e-12)


def compare(check):
    with open(check["file"], "rb") as f:
        raw = f.read()
    reader = check["reader"]
    expected = check["cells"]
    if reader == "libreoffice":
        got, problems = read_libreoffice(raw), []
        expected = [without_empty_end(row) for row in expected]
        equal = lambda e, g: same_cell(e, g)
    else:
        got, problems = read_csv(raw, reader, check.get("encoding", "utf-8"))
        equal = lambda e, g: e == g
    if len(got) != len(expected):
        problems.append("%d records, expected %d" % (len(got), len(expected)))
    for n, (e_row, g_row) in enumerate(zip(expected, got), start=1):
        if len(e_row) != len(g_row) or not all(equal(e, g) for e, g in zip(e_row, g_row)):
            problems.append("record %d is %r, expected %r" % (n, g_row, e_row))
    return ["%s (%s): %s" % (check["file"], reader, p) for p in problems[:5]]


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        checks = json.load(f)
    problems = []
    cells = 0
    for check in checks:
        problems += compare(check)
        cells += sum(len(row) for row in check["cells"])
    for p in problems:
        print(p)
    print("%d files, %d cells, %d problems" % (len(checks), cells, len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
