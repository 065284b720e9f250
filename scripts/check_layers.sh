#!/usr/bin/env bash
# Checks every include of Classes/ against the layering table (Classes/layering.txt).
# Prints one line per include that the table does not allow, with the table's reason,
# and exits 1 if there is any. Usage: check_layers.sh [source root] (default: the repo).
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"
table=Classes/layering.txt
[ -f "$table" ] || { echo "error: $table is missing" >&2; exit 2; }

find Classes \( -name '*.h' -o -name '*.cpp' \) | LC_ALL=C sort | while read -r f; do
  grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "$f" |
    sed -E "s|^([0-9]+):[^\"]*\"([^\"]+)\".*|$f:\1:\2|" || true
done | awk -v table="$table" '
function trim(s) { gsub(/^[ \t]+|[ \t]+$/, "", s); return s }
function fail(msg) { print msg; bad = 1 }
BEGIN {
  while ((getline line < table) > 0) {
    n++
    sub(/#.*/, "", line)
    if (trim(line) == "") continue
    why = ""
    if (index(line, "|")) { why = trim(substr(line, index(line, "|") + 1)); line = substr(line, 1, index(line, "|") - 1) }
    kind = line; sub(/[ \t].*/, "", kind)
    rest = trim(substr(line, length(kind) + 1))
    if (kind == "layer" || kind == "file" || kind == "shared") {
      c = index(rest, ":")
      if (!c) { print table ":" n ": a " kind " row needs \"<name>: <allowed>\"" > "/dev/stderr"; exit 2 }
      name = trim(substr(rest, 1, c - 1)); allowed = trim(substr(rest, c + 1))
      if (kind == "layer") { layer[name] = " " allowed " "; layerwhy[name] = why }
      else if (kind == "file") file[name] = " " allowed " "
      else shared[name] = " " allowed " "
    } else if (kind == "known") {
      split(rest, kw, /[ \t]+/)
      known[kw[1] " " kw[2]] = n
    } else if (kind == "forbid") {
      forbid[rest] = why
    } else {
      print table ":" n ": unknown row \"" kind "\"" > "/dev/stderr"; exit 2
    }
  }
  if (n == 0) { print table ": empty" > "/dev/stderr"; exit 2 }
}
{
  # path:line:include (the path has no colon)
  split($0, p, ":"); path = p[1]; ln = p[2]; inc = substr($0, length(path) + length(ln) + 3)
  rel = substr(path, length("Classes/") + 1)
  from = rel; sub(/\/.*/, "", from)
  where = path ":" ln ": includes \"" inc "\": "
  for (pre in forbid) if (index(inc, pre) == 1) { fail(where forbid[pre]); next }
  if (inc ~ /(^|\/)\.\.\//) { fail(where "includes name their folder under Classes/, never a relative path"); next }
  if (!(from in layer)) { fail(where "the folder " from " has no layer row in " table); next }
  to = inc; if (index(to, "/") == 0) next
  sub(/\/.*/, "", to)
  if (!(to in layer)) next
  if (to == from) next
  if (index(layer[from], " " to " ")) next
  if ((rel in file) && (index(file[rel], " " to " ") || index(file[rel], " " inc " "))) next
  if ((inc in shared) && index(shared[inc], " " from " ")) next
  if ((rel " " inc) in known) { used[rel " " inc] = 1; next }
  fail(where from " may not include " to ": " layerwhy[from])
}
END {
  for (k in known) if (!(k in used)) fail(table ":" known[k] ": the known exception \"" k "\" is gone from the code: drop its row")
  exit bad
}
'
