#!/usr/bin/env python3
"""Builds the section database from its SQL text: make_qavmirim_db.py <source.sql> <target.db>."""
import os
import sqlite3
import sys

source, target = sys.argv[1], sys.argv[2]
temporary = target + ".tmp"
if os.path.exists(temporary):
    os.remove(temporary)
with open(source, encoding="utf-8") as script:
    connection = sqlite3.connect(temporary)
    connection.executescript(script.read())
    connection.commit()
    connection.close()
os.replace(temporary, target)
