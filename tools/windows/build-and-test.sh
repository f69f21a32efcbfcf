#!/usr/bin/env bash
# The whole configurator for Windows: the libraries (tools/windows/build-deps.sh, cached), the
# programs and their tests cross-built with mingw-w64, every test run under wine, the real window
# tried under wine on a virtual display (tools/windows/smoke-test.sh), and the folder a user
# unpacks: dist/windows/CF20431/ and dist/windows/CF20431-<version>-win64.zip.
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs="${CF_JOBS:-$(nproc)}"
build_dir=build/windows

{
  read -r libraries
  read -r qt
} < <(tools/windows/build-deps.sh || echo FAILED)
if [ -z "${qt:-}" ] || [ "$libraries" = FAILED ]; then
  echo "The Windows libraries could not be built." >&2
  exit 1
fi

# One wineserver for the whole run (without it every wine call waits for the server of the
# previous one to exit), a wine prefix of its own under build/. The build itself runs wine too:
# the English language file is written by the tool that holds the texts.
export WINEPREFIX="$PWD/build/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
# A server left running for this prefix (an earlier run) serves as well.
wineserver -p900 2>/dev/null || true
trap 'wineserver -k 2>/dev/null || true' EXIT
wineboot -i >/dev/null 2>&1 || true

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DCF_WINDOWS_DEPS="$libraries;$qt" -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DCMAKE_BUILD_TYPE=Release \
  -DCF_BUILD_GUI=ON -DCF_BUILD_BENCH=ON >/dev/null
cmake --build "$build_dir" -j "$jobs"

# Now and then wine's cmd.exe fails to start a program it ran a moment before (status 9009):
# a test that fails is run again, up to three times, before it counts as failed.
ctest --test-dir "$build_dir" -j "$jobs" --output-on-failure --repeat until-pass:3

# The folder a user unpacks, laid out like the Linux one, and its zip.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
rm -rf dist/windows
cmake --install "$build_dir" --prefix dist/windows/CF20431 --strip >/dev/null
(cd dist/windows && python3 -m zipfile -c "CF20431-$version-win64.zip" CF20431/)
# The zip, unpacked where a user might, tried as a user would.
tools/windows/smoke-test.sh "dist/windows/CF20431-$version-win64.zip" "$build_dir/smoke"
echo "Left dist/windows/CF20431/ and dist/windows/CF20431-$version-win64.zip"
