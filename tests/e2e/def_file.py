"""Reads the names a module-definition (.def) file exports: one indented name a line."""
import re


def exported_names(def_file):
    with open(def_file, encoding="utf-8") as f:
        return [line.strip() for line in f if re.fullmatch(r"\s+[A-Za-z_]+\s*", line)]
