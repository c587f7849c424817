#!/usr/bin/env bash
# Checks that the folders of src/ depend one way: app/ → features → core/ → platform/.
#  - platform/ includes only platform/ (and the libraries);
#  - core/ includes only core/ and platform/;
#  - a feature folder (every other folder, ui/hud and ui/menu counting as two) includes only
#    itself, core/ and platform/;
#  - nothing outside platform/ and app/ calls Engine::Current().
# Prints every breach as file:line and exits 1 when there is one. Usage: check-layering.sh [SRC]
set -euo pipefail

src="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/src}"
if [[ ! -d "$src/platform" || ! -d "$src/core" ]]; then
  echo "check-layering: $src is not the source folder (no platform/ or core/)" >&2
  exit 1
fi
cd "$src"

# One pass over every include line: the folder of a path is its first component, or the first
# two under ui/. Only includes that name a file of src/ are checked (library headers are not ours).
includes="$(find . \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z | xargs -0 grep -Hn '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' || true)"
files="$(find . \( -name '*.h' -o -name '*.cpp' \) | sed 's#^\./##')"
report="$(awk -v files="$files" '
  function folder(path,  parts) {
    split(path, parts, "/")
    return parts[1] == "ui" ? parts[1] "/" parts[2] : parts[1]
  }
  BEGIN { n = split(files, list, "\n"); for (i = 1; i <= n; i++) known[list[i]] = 1 }
  {
    file = $0; sub(/^\.\//, "", file); sub(/:.*/, "", file)
    rest = $0; sub(/^[^:]*:/, "", rest); line = rest; sub(/:.*/, "", line)
    target = rest; sub(/^[^"]*"/, "", target); sub(/".*/, "", target)
    if (!(target in known)) next
    from = folder(file); to = folder(target)
    if (from == "app") next
    ok = (from == "platform") ? (to == "platform") \
       : (from == "core") ? (to == "core" || to == "platform") \
       : (to == from || to == "core" || to == "platform")
    if (!ok) printf "src/%s:%s: %s/ must not include %s (%s/)\n", file, line, from, target, to
  }' <<<"$includes")"
breaches=0
if [[ -n "$report" ]]; then
  echo "$report"
  breaches=$(wc -l <<<"$report")
fi

while IFS= read -r hit; do
  echo "src/$hit: only platform/ and app/ may call Engine::Current(); use the component's engine()"
  breaches=$((breaches + 1))
done < <(grep -rn 'Engine::Current()' --include='*.h' --include='*.cpp' . | sed 's#^\./##' | cut -d: -f1,2 |
           grep -v '^platform/' | grep -v '^app/' || true)

if ((breaches > 0)); then
  echo "check-layering: $breaches breach(es) of the folder rules" >&2
  exit 1
fi
echo "check-layering: every folder depends down only"
