#!/usr/bin/env bash
# Runs the README's "Reading an encrypted value" commands, exactly as written, against a store
# holding values encrypted with openssl in the game's stored form (Base64 of a 16-byte vector
# followed by the AES-192-CBC ciphertext), and checks that they print the plain texts.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
recipe="$(awk '/^### Reading an encrypted value/ {found = 1}
               found && /^```sh$/ {inside = 1; next}
               inside && /^```$/ {exit}
               inside {print}' "$root/README.md")"
if [[ -z "$recipe" ]]; then
  echo "check-readme-recipe: no sh block under '### Reading an encrypted value' in README.md" >&2
  exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

key_b64="$(openssl rand -base64 24)"
key_hex="$(echo "$key_b64" | base64 -d | xxd -p -c 64)"
sqlite3 prefs.sqlite3 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK(type IN ('int','float','string')), value NOT NULL)"

failures=0
for plain in "0" "-15" "True" "a text longer than one block, with accents: ação, 你好"; do
  iv_hex="$(openssl rand -hex 16)"
  stored="$({ echo -n "$iv_hex" | xxd -r -p; printf '%s' "$plain" |
              openssl enc -aes-192-cbc -K "$key_hex" -iv "$iv_hex"; } | base64 -w0)"
  sqlite3 prefs.sqlite3 "INSERT OR REPLACE INTO prefs VALUES('f33wthf33c4fc', 'string', '$stored')"
  script="${recipe//KEY_B64/$key_b64}"
  script="${script//\'KEY\'/\'f33wthf33c4fc\'}"
  got="$(bash -euo pipefail -c "$script" 2>&1)" || got="(the commands failed) $got"
  if [[ "$got" != "$plain" ]]; then
    echo "check-readme-recipe: expected '$plain', got '$got'" >&2
    failures=$((failures + 1))
  fi
done
[[ $failures -eq 0 ]] && echo "check-readme-recipe: the README commands decrypt every value"
exit "$failures"
