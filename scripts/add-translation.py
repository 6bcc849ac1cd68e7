#!/usr/bin/env python3
"""Adds or updates one text in the three translation files.

usage: scripts/add-translation.py KEY "Uzbek Latin" "Uzbek Cyrillic" "Russian"
"""
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

FOLDER = Path(__file__).resolve().parent.parent / "assets" / "translations"
LOCALES = ["de_DE", "uz_UZ", "ru_RU"]


def set_text(path: Path, key: str, text: str) -> None:
    tree = ET.parse(path)
    context = tree.getroot().find("context")
    message = next((m for m in context.findall("message") if m.get("id") == key), None)
    if message is None:
        message = ET.SubElement(context, "message", id=key)
        ET.SubElement(message, "source").text = key
        ET.SubElement(message, "translation")
    message.find("translation").text = text
    messages = sorted(context.findall("message"), key=lambda m: m.get("id"))
    for m in context.findall("message"):
        context.remove(m)
    context.extend(messages)
    ET.indent(tree, space="    ")
    body = ET.tostring(tree.getroot(), encoding="unicode")
    path.write_text('<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n' + body + "\n",
                    encoding="utf-8")


def main() -> int:
    if len(sys.argv) != 5:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    key, *texts = sys.argv[1:]
    for locale, text in zip(LOCALES, texts):
        set_text(FOLDER / f"zelvo_{locale}.ts", key, text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
