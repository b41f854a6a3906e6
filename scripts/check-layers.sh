#!/usr/bin/env bash
# Checks the include lines of src/ against the layer order of cmake/layers.txt:
# the code of a layer includes only itself, the layers before it (narrowed for
# its plain files where the list says so) and resources/; never sim/ or tests/.
# Prints every offending line and exits non-zero when there is one.
set -euo pipefail
root=${1:-"$(cd "$(dirname "$0")/.." && pwd)"}
cd "$root"

# The folders outside src/ that every layer may include: the bitmap and icon ids.
shared_roots="resources"

layers=()
declare -A rank narrow
while IFS= read -r line; do
  [[ $line =~ ^([a-z]+)(:(.*))?$ ]] || continue
  name=${BASH_REMATCH[1]}
  rank[$name]=${#layers[@]}
  layers+=("$name")
  if [[ -n ${BASH_REMATCH[2]} ]]; then
    narrow[$name]=$(echo ${BASH_REMATCH[3]})
  fi
done < cmake/layers.txt

status=0
fail() {
  echo "$1"
  status=1
}

for dir in src/*/; do
  layer=$(basename "$dir")
  [[ -n ${rank[$layer]+set} ]] || fail "src/$layer/ is no layer of cmake/layers.txt"
done
for layer in "${layers[@]}"; do
  [[ -d src/$layer ]] || fail "cmake/layers.txt names $layer, but src/$layer/ is missing"
done

for layer in "${layers[@]}"; do
  [[ -d src/$layer ]] || continue
  own=${rank[$layer]}
  # file:line:#include "root/..."
  while IFS= read -r hit; do
    file=${hit%%:*}
    [[ $hit =~ \#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
    included=${BASH_REMATCH[1]}
    used=${included%%/*}
    [[ $included == */* ]] || continue
    [[ $used == "$layer" ]] && continue
    [[ " $shared_roots " == *" $used "* ]] && continue
    if [[ -z ${rank[$used]+set} ]]; then
      fail "$hit: src/$layer may not include from $used/"
    elif ((rank[$used] > own)); then
      fail "$hit: $layer may not include $used, a layer above it"
    elif [[ -n ${narrow[$layer]+set} && $(dirname "$file") == "src/$layer" &&  " ${narrow[$layer]} " != *" $used "* ]]; then
      fail "$hit: the plain part of $layer uses only ${narrow[$layer]}"
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "src/$layer" --include='*.h' --include='*.cpp' || true)
done

if ((status == 0)); then
  echo "layers: every include of src/ follows cmake/layers.txt"
fi
exit $status
