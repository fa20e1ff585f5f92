#!/usr/bin/env python3
"""Writes the shipped cadastral list data/Capcf02.cap from the open municipality register.

Input: the register's CSV (municipalities in force, STATO "A") and the foreign states' "Z" codes
(countries.json, deleted-countries.json), as described in ../shared/data/comuni/README.md.
Output: a record file of 56-byte records, no header, record 0 first:
  0  int32 LE  record number (1-based)
  4  byte      status "N"
  5  byte      length of the text (50)
  6  50 chars  name in upper case padded to 40, province (2), code (5),
               blanks to 50; Windows-1252.
Records are ordered by the search key of the name (upper case, only "+", "0"-"9" and "A"-"Z":
blanks, apostrophes and dashes drop out), compared by character codes.

Usage: python3 scripts/make_cadastral_list.py [source folder] [output file]
"""
import csv
import json
import os
import struct
import sys
import unicodedata

NAME_WIDTH = 40
TEXT_LENGTH = 50
RECORD_SIZE = 56


def to_ansi_name(name, plain):
    """The name in upper case, in Windows-1252; the plain-letter form when it does not fit."""
    for candidate in (name, plain):
        text = candidate.strip().upper()
        try:
            text.encode("cp1252")
            return text
        except UnicodeEncodeError:
            continue
    text = unicodedata.normalize("NFKD", plain.strip().upper())
    return text.encode("cp1252", "ignore").decode("cp1252")


def search_key(name):
    return "".join(c for c in name if c == "+" or "0" <= c <= "9" or "A" <= c <= "Z")


def stored_name(name):
    return " ".join(name.split())[:NAME_WIDTH]


def read_municipalities(folder):
    rows = []
    with open(os.path.join(folder, "ANPR_archivio_comuni.csv"), encoding="utf-8-sig", newline="") as f:
        for r in csv.DictReader(f):
            if r["STATO"] != "A":
                continue
            name = to_ansi_name(r["DENOMINAZIONE_IT"], r["DENOMTRASLITTERATA"])
            rows.append((stored_name(name), r["SIGLAPROVINCIA"].strip().upper(), r["CODCATASTALE"].strip().upper()))
    return rows


def read_states(folder):
    rows = {}
    for file in ("countries.json", "deleted-countries.json"):
        with open(os.path.join(folder, file), encoding="utf-8") as f:
            for c in json.load(f):
                code = c["code"].strip().upper()
                name = stored_name(to_ansi_name(c["name"], c.get("name_alt_en") or c["name"]))
                if code.startswith("Z") and (name, code) not in rows:
                    rows[(name, code)] = (name, "EE", code)
    return list(rows.values())


def record(number, name, province, code):
    text = name.ljust(NAME_WIDTH)[:NAME_WIDTH] + province.ljust(2)[:2] + code.ljust(5)[:5]
    text = text.ljust(TEXT_LENGTH)
    data = struct.pack("<i", number) + b"N" + bytes([TEXT_LENGTH]) + text.encode("cp1252")
    assert len(data) == RECORD_SIZE
    return data


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "shared", "data", "comuni")
    output = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "data", "Capcf02.cap")
    rows = read_municipalities(folder) + read_states(folder)
    rows.sort(key=lambda r: (search_key(r[0]), r[0], r[1], r[2]))
    with open(output + ".tmp", "wb") as f:
        for n, (name, province, code) in enumerate(rows, start=1):
            f.write(record(n, name, province, code))
    os.replace(output + ".tmp", output)
    print(f"{output}: {len(rows)} records")


if __name__ == "__main__":
    main()
