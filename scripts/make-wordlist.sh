#!/usr/bin/env bash
# make-wordlist.sh: regenerate puzzle/words/words.txt, the generator's words, from Debian's
# wamerican-small (SCOWL size 35).
#   scripts/make-wordlist.sh
# Keeps the lowercase a-z entries of 3, 4 and 5 letters (SCOWL writes proper nouns and most
# abbreviations with capitals, possessives with an apostrophe, loan words with accents), drops the
# hand lists not-words.txt and excluded.txt, adds the built-in puzzle's words that the source
# lacks, and copies SCOWL's copyright notice beside the list. Building never runs this; run it
# after changing a hand list and commit what it writes. A changed list changes the numbered puzzles.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/deps.sh"
wendlow_ensure_packages wamerican-small

words="$root/puzzle/words"
source=/usr/share/dict/american-english-small
version="$(dpkg-query -W -f='${Version}' wamerican-small)"
builtin=(dad credo robot yet cry roe debt ado dot)
export LC_ALL=C

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

hand_list() { grep -v '^#' "$words/$1" | sort -u; }
hand_list not-words.txt >"$work/not-words"
hand_list excluded.txt >"$work/excluded"

grep -E '^[a-z]{3,5}$' "$source" | sort -u >"$work/kept"
comm -12 "$work/kept" "$work/not-words" >"$work/dropped-not-words"
comm -12 "$work/kept" "$work/excluded" >"$work/dropped-excluded"
comm -23 "$work/kept" "$work/not-words" | comm -23 - "$work/excluded" >"$work/list"

printf '%s\n' "${builtin[@]}" | sort -u | comm -23 - "$work/list" >"$work/added"
if comm -12 "$work/added" "$work/excluded" | grep -q .; then
    echo "make-wordlist.sh: a built-in word is in excluded.txt" >&2
    exit 1
fi
sort -u "$work/list" "$work/added" -o "$work/list"

join_words() { tr '\n' ' ' <"$1" | sed 's/ $//'; }
{
    echo "# words.txt: the words the puzzle generator may place, one a line, sorted."
    echo "# Made by scripts/make-wordlist.sh from Debian's wamerican-small $version"
    echo "# (SCOWL size 35; copyright and licence in SCOWL-COPYRIGHT). Do not edit by hand."
    echo "# Kept: the lowercase a-z entries of 3 to 5 letters. Dropped:"
    echo "# $(wc -l <"$work/dropped-not-words") entries of not-words.txt and $(wc -l <"$work/dropped-excluded") of excluded.txt."
    echo "# Added, missing from the source but spelled by the built-in puzzle: $(join_words "$work/added")"
    echo "# Words: $(wc -l <"$work/list")"
    cat "$work/list"
} >"$words/words.txt"
cp /usr/share/doc/wamerican-small/copyright "$words/SCOWL-COPYRIGHT"

echo "words.txt: $(wc -l <"$work/list") words; dropped $(wc -l <"$work/dropped-not-words") not-words and $(wc -l <"$work/dropped-excluded") excluded; added: $(join_words "$work/added")"
echo "excluded: $(join_words "$work/dropped-excluded")"
