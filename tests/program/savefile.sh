#!/usr/bin/env bash
# A short headless run leaves the encrypted save file, and readers that know only the
# file format and the key decrypt it: the openssl command line and tools/savefile.
set -euo pipefail
corps="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "savefile.sh: $*" >&2; exit 1; }

"$corps" --headless --frames 10 --data-dir "$tmp/D" 2> "$tmp/log.txt" || { cat "$tmp/log.txt" >&2; fail "the run failed"; }
file="$tmp/D/where.bytes"
[ -f "$file" ] || fail "no save file at D/where.bytes"
grep -q "Tm4QwZr8\|DVK=2020" "$tmp/log.txt" && fail "the log shows the key or a stored value"

# Little-endian lengths, the vector text, then the Base64 payload.
n1=$(od -An -tu4 -N4 "$file" | tr -d ' ')
iv=$(dd if="$file" bs=1 skip=4 count="$n1" 2>/dev/null)
n2=$(od -An -tu4 -j $((4 + n1)) -N4 "$file" | tr -d ' ')
dd if="$file" bs=1 skip=$((8 + n1)) count="$n2" 2>/dev/null > "$tmp/payload.b64"
hex() { printf %s "$1" | od -An -tx1 | tr -d ' \n'; }
openssl enc -d -aes-128-cbc -base64 -A -K "$(hex "$CORPS_SAVE_KEY")" -iv "$(hex "$iv")" \
  -in "$tmp/payload.b64" -out "$tmp/plain.txt" || fail "openssl cannot decrypt the file"
printf 'DVK=2020/09/07\n' > "$tmp/expected.txt"
cmp -s "$tmp/plain.txt" "$tmp/expected.txt" || { od -c "$tmp/plain.txt" >&2; fail "unexpected plain text"; }

"$CORPS_SAVEFILE" "$file" "$CORPS_SAVE_KEY" > "$tmp/tool.txt" || fail "tools/savefile failed"
cmp -s "$tmp/tool.txt" "$tmp/expected.txt" || fail "tools/savefile printed something else"
"$CORPS_SAVEFILE" "$file" "WrongKey12345678" > /dev/null 2>&1 && fail "a wrong key decrypted the file"
echo "savefile.sh: ok"
