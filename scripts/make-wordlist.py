#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""make-wordlist.py: the word files of puzzle/words from SCOWL and SUBTLEX-US; run by make-wordlist.sh."""
import argparse
import json
import re
import sys

MIN_COUNT = 20  # SUBTLEX-US occurrences in 51 million words: about 0.4 a million
BUILT_IN = ["dad", "credo", "robot", "yet", "cry", "roe", "debt", "ado", "dot"]
CLASSES = {
    "abbreviation": "abbreviations and their plurals",
    "interjection": "interjections",
    "letter-name": "names of letters",
    "archaic": "archaic forms",
    "foreign-plural": "foreign plurals",
    "odd-inflection": "inflections and comparatives nobody uses",
    "variant-spelling": "variant spellings",
    "crosswordese": "words known mainly to crossword solvers",
    "slang-contraction": "slang contractions",
    "contraction-fragment": "pieces of contractions that the corpus counts as words",
    "proper-name": "names whose lowercase sense is rare",
    "obscure": "words a typical adult would not know",
    "numeral": "Roman numerals",
    "slur": "slurs",
    "insult": "insults",
    "vulgar": "vulgar, sexual or scatological words",
}
SHAPE = re.compile(r"[a-z]{3,5}")


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\n") for line in f]


def hand_list(path, with_class):
    """word -> class (or None), from a file of `word [class] [# note]` lines."""
    entries = {}
    for number, line in enumerate(read_lines(path), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        fields = line.split()
        word = fields[0]
        if not re.fullmatch(r"[a-z]+", word) or len(fields) != (2 if with_class else 1):
            sys.exit(f"{path}:{number}: expected `word{' class' if with_class else ''}`")
        if with_class and fields[1] not in CLASSES:
            sys.exit(f"{path}:{number}: unknown class {fields[1]}")
        if word in entries:
            sys.exit(f"{path}:{number}: {word} listed twice")
        entries[word] = fields[1] if with_class else None
    return entries


def front_coded(words):
    """Each word as the count of letters it shares with the one before, then the rest."""
    lines, previous = [], ""
    for word in words:
        shared = 0
        while shared < min(len(word), len(previous)) - 1 and word[shared] == previous[shared]:
            shared += 1
        lines.append(f"{shared}{word[shared:]}" if shared else word)
        previous = word
    return lines


def show(words, limit=None):
    words = sorted(words)
    if limit is not None and len(words) > limit:
        return " ".join(words[:limit]) + f" ... ({len(words) - limit} more)"
    return " ".join(words)


def main():
    ap = argparse.ArgumentParser()
    for name in ("small", "large", "frequencies", "scowl-version", "subtlex", "words-dir"):
        ap.add_argument("--" + name, required=True)
    args = ap.parse_args()
    out = args.words_dir

    small_entries = set(read_lines(args.small))
    large_entries = set(read_lines(args.large))
    # SCOWL writes proper nouns and most abbreviations with capitals, possessives with an
    # apostrophe, loan words with accents: the lowercase a-z entries are the common words.
    small = {w for w in small_entries if SHAPE.fullmatch(w)}
    large = {w for w in large_entries if SHAPE.fullmatch(w)}

    # SUBTLEX counts every capitalisation of a word together under the most frequent one. A
    # capitalised entry that SCOWL also lists capitalised is mostly a name or an abbreviation
    # (Gage, Col), so its count says nothing about the lowercase word; any other capitalised
    # entry is a word at the start of sentences ("What").
    with open(args.frequencies, encoding="utf-8") as f:
        entries = json.load(f)
    count, as_name = {}, {}
    listed = large_entries | small_entries
    for entry in entries:
        word = entry["word"]
        lower = word.lower()
        count[lower] = count.get(lower, 0) + int(entry["count"])
        if word != lower and word in listed:
            as_name[lower] = word

    rejected = hand_list(f"{out}/rejected.txt", True)
    kept = hand_list(f"{out}/kept.txt", False)
    for word in sorted(kept):
        if word not in as_name:
            sys.exit(f"kept.txt: {word} is not counted under a name; the list is for those only")
        if word in rejected:
            sys.exit(f"kept.txt: {word} is in rejected.txt too")

    print(f"SCOWL size 35 ({args.scowl_version}): {len(small)} lowercase words of 3 to 5 letters")
    rare = {w for w in small if count.get(w, 0) < MIN_COUNT}
    words = small - rare
    print(f"dropped {len(rare)} heard fewer than {MIN_COUNT} times in SUBTLEX-US ({args.subtlex}):"
          f" {show(rare, 40)}")
    names = {w for w in words if w in as_name and w not in kept}
    words -= names
    print(f"dropped {len(names)} counted mostly as names or abbreviations, kept "
          f"{len(kept)} of kept.txt: {show(names, 40)}")
    before_hand = set(words)
    by_class = {}
    for w in words & set(rejected):
        by_class.setdefault(rejected[w], set()).add(w)
    for cls in CLASSES:
        if cls in by_class:
            print(f"dropped {len(by_class[cls])} of rejected.txt as {cls}: {show(by_class[cls])}")
        words -= by_class.get(cls, set())
    idle = set(rejected) - before_hand
    if idle:
        print(f"rejected.txt entries dropped before (rare, or not in the source): {len(idle)}")
    lengths = {n: sum(1 for w in words if len(w) == n) for n in (3, 4, 5)}
    print(f"words.txt: {len(words)} words ({lengths[3]} of three letters, {lengths[4]} of four, "
          f"{lengths[5]} of five)")

    more = (large | small | set(BUILT_IN)) - words
    print(f"more-words.txt: {len(more)} more words for the check, from SCOWL size 70, the rest of "
          f"size 35 and the built-in puzzle")

    header = [
        "# words.txt: the words puzzles are made of, one a line, sorted, each with its SUBTLEX-US count.",
        "# Made by scripts/make-wordlist.sh; do not edit by hand. From Debian's wamerican-small",
        f"# {args.scowl_version} (SCOWL size 35; copyright and licence in SCOWL-COPYRIGHT), the lowercase",
        f"# a-z words of 3 to 5 letters heard at least {MIN_COUNT} times in SUBTLEX-US ({args.subtlex},",
        "# ISC licence in SUBTLEX-LICENSE), less the words it counts mostly as names (unless in",
        "# kept.txt) and the words of rejected.txt.",
        f"# Words: {len(words)}",
    ]
    with open(f"{out}/words.txt", "w", encoding="utf-8") as f:
        # The counts go with the words: how common a puzzle's words are is part of its grade.
        f.write("\n".join(header + [f"{w} {count[w]}" for w in sorted(words)]) + "\n")
    header = [
        "# more-words.txt: the words a puzzle's blocks must spell no second board of, besides",
        "# words.txt; never placed in a puzzle. Made by scripts/make-wordlist.sh; do not edit by hand.",
        f"# The lowercase a-z words of 3 to 5 letters of Debian's wamerican-large {args.scowl_version}",
        "# (SCOWL size 70) and wamerican-small, and the built-in puzzle's words, less words.txt.",
        "# Front-coded, as it is read only by the build: a line that starts with a digit n is the",
        "# word before it cut to n letters, then the rest of the line.",
        f"# Words: {len(more)}",
    ]
    with open(f"{out}/more-words.txt", "w", encoding="utf-8") as f:
        f.write("\n".join(header + front_coded(sorted(more))) + "\n")


if __name__ == "__main__":
    main()
