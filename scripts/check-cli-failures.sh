#!/usr/bin/env bash
# Runs `gyre` the way a careless or unlucky user would and checks that each failure says what is
# wrong and exits non-zero (and that what must work still does). Usage: check-cli-failures.sh GYRE
set -uo pipefail

gyre="$1"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="$(mktemp -d)"
holders=()
trap 'for p in "${holders[@]}"; do kill "$p" 2>/dev/null; done; rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
failures=0

# expect CODE TEXT -- COMMAND...: runs COMMAND (at most 60 s) and checks its exit code (nz: any
# but 0) and that TEXT is in what it printed.
expect() {
  local code="$1" text="$2"
  shift 3
  local out got
  out="$(timeout 60 "$@" 2>&1)"
  got=$?
  local codeOk=0
  [[ "$got" == "$code" || ("$code" == nz && "$got" != 0) ]] && codeOk=1
  if [[ $codeOk == 0 || "$out" != *"$text"* ]]; then
    echo "FAIL: $* exited $got (want $code) and printed:" >&2
    echo "$out" | tail -5 >&2
    echo "  (wanted: $text)" >&2
    failures=$((failures + 1))
  fi
}

echo '[{"frame": 63, "press": "Fire1"}, {"frame": 66, "release": "Fire1"}]' > "$work/win.json"
echo '[{"frame": 3, "press": "Jump"}]' > "$work/jump.json"
echo '[{"frame": 3, "press": "fire1"}]' > "$work/lower.json"
echo '[{"frame": 5, "click": "NoSuchButton"}]' > "$work/click.json"
echo '[{"frame": 5, "click": "PlayBtn", "press": "Fire1"}]' > "$work/clickpress.json"

# Command lines and schedules.
expect nz 'expected a level number (0, 1, 2, ...), got "abc"' -- "$gyre" replay --level abc --inputs "$work/win.json"
expect 1 "there is no level 999" -- "$gyre" replay --level 999 --inputs "$work/win.json"
expect 2 'unknown button "Jump" at frame 3' -- "$gyre" replay --level 1 --inputs "$work/jump.json"
expect 2 'unknown button "fire1" at frame 3' -- "$gyre" replay --level 1 --inputs "$work/lower.json"
expect 2 "not a regular file" -- "$gyre" replay --level 1 --inputs /dev/zero
expect 0 '"result":"won"' -- "$gyre" replay --level 1 --inputs "$work/win.json" --json
expect 0 "not a regular file" -- "$gyre" run --headless --scene boot --frames 1 --settings /dev/zero
expect 1 'no UI element named "NoSuchButton" on screen at frame 5' -- "$gyre" run --headless --scene mainMenu --frames 10 --inputs "$work/click.json"
expect 2 'a click takes neither "press" nor "release"' -- "$gyre" run --headless --scene mainMenu --frames 10 --inputs "$work/clickpress.json"
expect 2 'unknown button "Jump" at frame 3' -- "$gyre" run --headless --frames 10 --inputs "$work/jump.json"

# A content folder of our own: scenes and templates copied, textures and sounds linked.
content="$work/content"
mkdir -p "$content"
cp -r "$root/content/scenes" "$root/content/prefabs" "$root/content/index.json" "$root/content/settings.json" "$content/"
ln -s "$root/content/textures" "$content/textures"
mkdir -p "$content/sounds"
cp "$root/content/sounds/lose.wav" "$content/sounds/onlyHere.wav"
for s in "$root"/content/sounds/*; do ln -s "$s" "$content/sounds/"; done
sed -i 's/"level0", //; s/, "level0"//' "$content/index.json"
expect 1 'the scene "level0" of level 1 does not load' -- "$gyre" replay --level 1 --inputs "$work/win.json" --content "$content"

# Validate reads sounds from --content and names a missing one; a broken shipped settings file is a problem.
cat > "$content/scenes/sounds.json" <<'JSON'
{"objects": [{"name": "A", "components": [{"type": "AudioSource", "fields": {"clip": "Sounds/onlyHere"}}]},
             {"name": "B", "components": [{"type": "AudioSource", "fields": {"clip": "Sounds/noSuchSound"}}]}]}
JSON
sed -i 's/"scenes": \[/"scenes": ["sounds", /' "$content/index.json"
expect 1 "$content/scenes/sounds.json /objects/1/components/0/fields/clip: field clip of component AudioSource: no readable sound \"Sounds/noSuchSound\" in $content/sounds" \
  -- "$gyre" validate --content "$content"
if "$gyre" validate --content "$content" 2>/dev/null | grep -q onlyHere; then
  echo "FAIL: validate did not find a sound of the --content folder" >&2
  failures=$((failures + 1))
fi
rm "$content/scenes/sounds.json"
sed -i 's/"sounds", //' "$content/index.json"
cp "$content/settings.json" "$work/settings.good"
echo '{"encryptionKey": ' > "$content/settings.json"
expect 1 "$content/settings.json /: malformed JSON at line 2, column 1" -- "$gyre" validate --content "$content"
cp "$work/settings.good" "$content/settings.json"

# Saves: one owner per data folder, another key, writes lost at exit.
data="$work/data"
mkdir -p "$data"
expect 0 '"result":"won"' -- "$gyre" replay --level 1 --inputs "$work/win.json" --json --data-dir "$data"
flock -o "$data/prefs.sqlite3.lock" sleep 30 &
holders+=($!)
sleep 0.5
before="$(md5sum < "$data/prefs.sqlite3")"
expect 2 "is using the data folder $data" -- "$gyre" replay --level 1 --inputs "$work/win.json" --data-dir "$data"
kill "${holders[-1]}"
wait "${holders[-1]}" 2>/dev/null
[[ "$(md5sum < "$data/prefs.sqlite3")" == "$before" ]] || { echo "FAIL: a refused start changed the store" >&2; failures=$((failures + 1)); }

echo '{"encryptionKey": "bm1sa2ppaGdmZWRjYmE5ODc2NTQzMjEw"}' > "$work/other-key.json"
expect 2 "the saved progress in $data/prefs.sqlite3 was written with another key" \
  -- "$gyre" replay --level 1 --inputs "$work/win.json" --data-dir "$data" --settings "$work/other-key.json"
[[ "$(md5sum < "$data/prefs.sqlite3")" == "$before" ]] || { echo "FAIL: another key changed the store" >&2; failures=$((failures + 1)); }

# Another program holds the store's write lock while the game exits.
{ echo "BEGIN IMMEDIATE;"; sleep 20; echo "ROLLBACK;"; } | sqlite3 "$data/prefs.sqlite3" &
holders+=($!)
sleep 0.5
expect 3 "writes to the saved progress were lost" -- "$gyre" replay --level 1 --inputs "$work/win.json" --data-dir "$data"

# Screenshots need a display.
expect 2 "--out needs a file name" -- "$gyre" screenshot --scene boot --frames 1 --out ""
if [[ -n "${DISPLAY:-}" ]]; then
  expect 1 "cannot write /dev/full (No space left on device)" -- "$gyre" screenshot --scene boot --frames 1 --out /dev/full
fi

if [[ $failures -gt 0 ]]; then
  echo "check-cli-failures: $failures failed" >&2
  exit 1
fi
echo "check-cli-failures: all passed"
