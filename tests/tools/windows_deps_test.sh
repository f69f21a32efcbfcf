#!/usr/bin/env bash
# The parts of tools/windows/build-deps.sh a fresh machine relies on without building anything:
# the deb-src lines derived from apt sources in both forms, and the cache check that never lets
# a half-built or damaged entry be used.
set -euo pipefail
# shellcheck source=../../tools/windows/build-deps.sh
source "$(dirname "$0")/../../tools/windows/build-deps.sh"
set +e
failures=0 passes=0
check() {
  if [ "$2" = "$3" ]; then
    echo "ok: $1"
    passes=$((passes + 1))
  else
    echo "FAILED: $1"
    printf '  expected: %s\n  got:      %s\n' "$3" "$2"
    failures=$((failures + 1))
  fi
}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

cat >"$dir/one.list" <<'LIST'
# a remark
deb http://mirror.example/debian bookworm main contrib
deb [arch=amd64 signed-by=/k.gpg] http://mirror.example/security bookworm-security main
deb-src http://mirror.example/debian bookworm main
deb http://other.example/ubuntu jammy main
LIST
cat >"$dir/two.sources" <<'SOURCES'
Types: deb deb-src
URIs: http://a.example/debian http://b.example/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://off.example/debian
Suites: bookworm
Components: main
Enabled: no

Types: deb
URIs: http://old.example/debian
Suites: bullseye
Components: main
SOURCES
check "one-line entries of this release, options kept" \
  "$(derive_source_lines bookworm "$dir/one.list")" \
  "deb-src http://mirror.example/debian bookworm main contrib
deb-src [arch=amd64 signed-by=/k.gpg] http://mirror.example/security bookworm-security main"
check "deb822 entries: every address and suite, disabled and other releases left out" \
  "$(derive_source_lines bookworm "$dir/two.sources")" \
  "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://a.example/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://a.example/debian bookworm-updates main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://b.example/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://b.example/debian bookworm-updates main"
check "no source files give no lines" "$(derive_source_lines bookworm)" ""

entry="$dir/cache/qt-1-abc"
mkdir -p "$entry/lib"
echo library >"$entry/lib/libQt6Core.a"
echo header >"$entry/lib/qglobal.h"
entry_is_whole "$entry"
check "an entry without its manifest (a build that did not finish) is not whole" "$?" 1
seal_entry "$entry"
entry_is_whole "$entry"
check "a sealed entry is whole" "$?" 0
printf 'x' >>"$entry/lib/libQt6Core.a"
entry_is_whole "$entry"
check "a changed file makes the entry damaged" "$?" 1
seal_entry "$entry"
rm "$entry/lib/qglobal.h"
entry_is_whole "$entry"
check "a missing file makes the entry damaged" "$?" 1
seal_entry "$entry"
: >"$entry/.manifest"
entry_is_whole "$entry"
check "an empty manifest vouches for nothing" "$?" 1

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
