#!/usr/bin/env bash
# The real cf20431.exe under wine, on a virtual display with Qt's windows platform, used as a
# commissioning engineer would: the folder a user unpacks, in a path with blanks and non-ASCII
# letters, holding a project with a non-ASCII name. The main window shows, DALI Access opens, OK
# writes the project files, the close button ends the program with status 0 and writes
# Sorvane.xml; then a workbook goes out and back in through cf20431-cli.exe and the project and
# its images are unchanged. Pictures of each step are kept in OUT_DIR for a person to look at.
#   tools/windows/smoke-test.sh ZIP_FILE OUT_DIR
set -euo pipefail
zip_file="$(realpath "$1")"
out="$(realpath -m "$2")"
rm -rf "$out"
mkdir -p "$out"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi

folder="$out/Prüfung Ordner"
project_name="Anlage Süd"
project="$folder/CF20431/PROJECTS/$project_name"
python3 -m zipfile -e "$zip_file" "$folder"
mkdir -p "$project"
printf '<Conf_Settings><lastproj><projectname>%s</projectname></lastproj></Conf_Settings>' \
  "$project_name" >"$folder/CF20431/Sorvane.xml"
settings_before=$(cat "$folder/CF20431/Sorvane.xml")

fail() {
  echo "Smoke test of cf20431.exe failed: $*" >&2
  import -window root "$out/failed.png" 2>/dev/null || true
  echo "What the screen showed: $out/failed.png" >&2
  exit 1
}

# The first visible window whose title matches, waited for up to 60 s.
wait_for_window() {
  local id=""
  for _ in $(seq 300); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && break
    sleep 0.2
  done
  echo "$id"
}

# Clicks at X Y of the window's client area until the command after them succeeds (polled for
# 10 s after each click). On a display without a window manager the first click on a window that
# is not active may only make it active: up to three clicks.
click_until() {
  local window="$1" x="$2" y="$3"
  shift 3
  for _ in 1 2 3; do
    xdotool mousemove --window "$window" "$x" "$y" click 1
    for _ in $(seq 50); do
      "$@" && return 0
      sleep 0.2
    done
  done
  return 1
}

dali_is_open() { xdotool search --onlyvisible --name "^DALI Access$" >/dev/null 2>&1; }
dali_is_closed() { ! dali_is_open; }
program_ended() { ! kill -0 "$program" 2>/dev/null; }

(cd "$folder/CF20431" && exec wine ./cf20431.exe) >"$out/wine.log" 2>&1 &
program=$!
main=$(wait_for_window "Configurator CF20431")
[ -n "$main" ] || fail "no main window titled \"Configurator CF20431\" within 60 s"
sleep 1
import -window root "$out/main-window.png"

# DALI Access, then its OK: the two DALI project files are written and the window closes.
click_until "$main" 165 218 dali_is_open || fail "DALI Access did not open"
dali=$(wait_for_window "^DALI Access$")
sleep 1
import -window root "$out/dali-access.png"
# OK is the first button of the bottom row, 16..126 from the left, its middle 21 above the end.
eval "$(xdotool getwindowgeometry --shell "$dali")"
click_until "$dali" 71 $((HEIGHT - 21)) dali_is_closed || fail "OK did not close DALI Access"
[ -f "$project/DALI_Access.xml" ] && [ -f "$project/DALI2_Access.xml" ] ||
  fail "OK in DALI Access did not write DALI_Access.xml and DALI2_Access.xml"

# The close button of the main window ends the program and writes the settings.
click_until "$main" 657 33 program_ended || fail "the close button did not end the program"
status=0
wait "$program" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
settings_after=$(cat "$folder/CF20431/Sorvane.xml")
[ "$settings_after" != "$settings_before" ] || fail "closing did not write Sorvane.xml"
grep -q "<projectname>$project_name</projectname>" "$folder/CF20431/Sorvane.xml" ||
  fail "Sorvane.xml lost the project's name: $settings_after"

# A workbook round trip through the command-line tool: out, back in unchanged, same images.
cli() { (cd "$folder/CF20431" && wine ./cf20431-cli.exe "$@"); }
cli compile "PROJECTS/$project_name" >/dev/null || fail "compile refused the project"
images_before=$(cd "$project/bin" && sha256sum bank.bin bank_ESP32_1.bin bank_ESP32_2.bin)
files_before=$(cd "$project" && sha256sum DALI_Access.xml DALI2_Access.xml)
cli export "PROJECTS/$project_name" "Tabellen Süd.xlsx" >/dev/null || fail "export refused"
[ -s "$folder/CF20431/Tabellen Süd.xlsx" ] || fail "export wrote no workbook"
listing=$(cli import --dry-run "PROJECTS/$project_name" "Tabellen Süd.xlsx" | tr -d '\r') ||
  fail "import --dry-run refused the workbook just exported"
echo "$listing" >"$out/import-dry-run.txt"
grep -qx "0 values change." <<<"$listing" || fail "the workbook just exported lists changes: $listing"
cli import "PROJECTS/$project_name" "Tabellen Süd.xlsx" >/dev/null || fail "import refused"
cli compile "PROJECTS/$project_name" >/dev/null || fail "compile after the import refused"
[ "$(cd "$project/bin" && sha256sum bank.bin bank_ESP32_1.bin bank_ESP32_2.bin)" = "$images_before" ] ||
  fail "the images changed after a workbook went out and back in"
[ "$(cd "$project" && sha256sum DALI_Access.xml DALI2_Access.xml)" = "$files_before" ] ||
  fail "the project files changed after a workbook went out and back in"
echo "Smoke test of cf20431.exe passed; pictures in $out"
