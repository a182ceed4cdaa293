#!/usr/bin/env python3
"""Adds one phrase to the game's text files (content/text/*.po and en.pot).

    tools/text/add_phrase.py menu.quality "Quality" --ru "Качество" --de "Qualität" \
        --tr "Kalite" --es "Calidad" --ja "画質" [--note "a row of the settings panel"]

The key goes into msgctxt, the English text into msgid of every file and each
translation into the msgstr of its language. The game then shows it through
text::Phrase("menu.quality"). Every language needs its text: the content check
fails on a phrase a language lacks. A line break is written as \\n.
"""
import argparse
import pathlib
import sys

LANGUAGES = [("ru", "Russian"), ("de", "German"), ("tr", "Turkish"), ("es", "Spanish"), ("ja", "Japanese")]
TEXT_DIR = pathlib.Path(__file__).resolve().parents[2] / "content" / "text"


def quote(text):
    def one(piece):
        return '"' + piece.replace("\\", "\\\\").replace('"', '\\"').replace("\t", "\\t").replace("\n", "\\n") + '"'
    cut = text.find("\n")
    if cut < 0 or cut == len(text) - 1:
        return one(text)
    lines = ['""']
    while text:
        cut = text.find("\n")
        take = len(text) if cut < 0 else cut + 1
        lines.append(one(text[:take]))
        text = text[take:]
    return "\n".join(lines)


def entry(key, english, translation, note):
    lines = [f"#. {note}"] if note else []
    lines += [f"msgctxt {quote(key)}", f"msgid {quote(english)}", f"msgstr {quote(translation)}"]
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("key")
    parser.add_argument("english")
    for code, name in LANGUAGES:
        parser.add_argument(f"--{code}", required=True, help=f"the {name} text")
    parser.add_argument("--note", default="", help="a note for translators: where the text shows")
    parser.add_argument("--text-dir", default=str(TEXT_DIR))
    args = parser.parse_args()
    unescape = lambda s: s.replace("\\n", "\n")
    folder = pathlib.Path(args.text_dir)
    files = [(folder / "en.pot", "")] + [(folder / f"{code}.po", unescape(getattr(args, code))) for code, _ in LANGUAGES]
    for path, _ in files:
        if f"msgctxt {quote(args.key)}\n" in path.read_text(encoding="utf-8"):
            sys.exit(f"{path}: the key {args.key!r} is already there; edit its entry instead")
    for path, translation in files:
        text = path.read_text(encoding="utf-8")
        if not text.endswith("\n"):
            text += "\n"
        path.write_text(text + "\n" + entry(args.key, unescape(args.english), translation, args.note), encoding="utf-8")
        print(f"{path}: added {args.key}")


if __name__ == "__main__":
    main()
