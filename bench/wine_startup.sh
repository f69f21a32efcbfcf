#!/usr/bin/env bash
# Start to main window shown for the Windows build under wine, on a virtual display with Qt's
# windows platform, against a bare Qt dialog built with the same static Qt. The two programs are
# started by turns (PAIRS times), so a machine busy with other work slows both alike; the medians
# and their ratio are printed. A benchmark, not a test: run it after ./cf windows.
#   bench/wine_startup.sh [BUILD_DIR (build/windows)] [PAIRS (21)]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${1:-build/windows}"
pairs="${2:-21}"
bare="$build_dir/bench/start_bare_dialog.exe"
configurator="$build_dir/bench/start_configurator.exe"
for program in "$bare" "$configurator"; do
  [ -f "$program" ] || {
    echo "$program is missing: run ./cf windows first" >&2
    exit 1
  }
done
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

export WINEPREFIX="$PWD/build/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
# A server left running for this prefix (an earlier run) serves as well.
wineserver -p900 2>/dev/null || true
trap 'wineserver -k 2>/dev/null || true' EXIT
wineboot -i >/dev/null 2>&1 || true
folder=$(mktemp -d)
trap 'rm -rf "$folder"; wineserver -k 2>/dev/null || true' EXIT
windows_folder=$(winepath -w "$folder" 2>/dev/null)

# Milliseconds one start takes, to the program's end.
time_one() {
  local start end
  start=$(date +%s%N)
  wine "$@" >/dev/null 2>&1 || {
    echo "$1 failed" >&2
    exit 1
  }
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One start of each first: wine loads its own parts into the page cache.
time_one "$bare" >/dev/null
time_one "$configurator" "$windows_folder" >/dev/null
bare_times=() configurator_times=()
for _ in $(seq "$pairs"); do
  bare_times+=("$(time_one "$bare")")
  configurator_times+=("$(time_one "$configurator" "$windows_folder")")
done
bare_median=$(printf '%s\n' "${bare_times[@]}" | median)
configurator_median=$(printf '%s\n' "${configurator_times[@]}" | median)
echo "Start to window shown under wine, $pairs pairs, median:"
echo "  bare Qt dialog   $bare_median ms"
echo "  configurator     $configurator_median ms"
awk -v c="$configurator_median" -v b="$bare_median" 'BEGIN { printf "  ratio            %.2f (goal <= 1.30)\n", c / b }'
