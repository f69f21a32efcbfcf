#!/usr/bin/env bash
# Cross-builds the libraries of the Windows build with mingw-w64 from Debian's own source packages,
# each in the very version the host has installed (Qt's host tools must match its version), and
# keeps them in a cache outside the clone, so a fresh clone, a later run and a run after `git clean`
# reuse them.
#
#   tools/windows/build-deps.sh     prints two lines: the libraries' prefix and Qt's prefix
#
# A cache entry is named by what went into it (versions, the table below, the configure line, the
# toolchain file) and holds a manifest of its files' checksums, written last. An entry without a
# manifest, or whose files no longer match it, is half built or damaged: it is removed and built
# again, never used. Progress goes to stderr.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
toolchain="$here/toolchain-deps.cmake"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/cf20431/windows"
jobs="${CF_JOBS:-$(nproc)}"

# The libraries: name | Debian source package | host package whose version is built | build options
# | the one target to build (empty: everything, installed by CMake). Each is built with CMake, static,
# into the one prefix. Adding a library is one row (and, when its install needs mending, one case in
# after_install).
LIBRARIES=(
  # Debian's zlib source has no win32 folder, which the shared library's resources need.
  "zlib|zlib|zlib1g-dev||zlibstatic"
  "pugixml|pugixml|libpugixml-dev|-DPUGIXML_BUILD_TESTS=OFF"
  # HTTP only: the version query needs nothing more; Schannel is Windows' own TLS.
  "curl|curl|libcurl4-openssl-dev|-DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF -DHTTP_ONLY=ON \
-DCURL_USE_SCHANNEL=ON -DCURL_USE_OPENSSL=OFF -DCURL_USE_LIBSSH2=OFF -DCURL_ZLIB=OFF \
-DCURL_BROTLI=OFF -DCURL_ZSTD=OFF -DUSE_NGHTTP2=OFF -DUSE_LIBIDN2=OFF -DENABLE_MANUAL=OFF \
-DCURL_DISABLE_LDAP=ON"
  "libzip|libzip|libzip-dev|-DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
-DENABLE_OPENSSL=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_COMMONCRYPTO=OFF \
-DENABLE_WINDOWS_CRYPTO=OFF -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF \
-DBUILD_DOC=OFF"
  "libxlsxwriter|libxlsxwriter|libxlsxwriter-dev|-DUSE_SYSTEM_MINIZIP=OFF -DBUILD_TESTS=OFF \
-DBUILD_EXAMPLES=OFF"
)

# Qt's qtbase, static, with only what the windows need: Core, Gui, Widgets, Test, the windows and
# offscreen platforms and the native Windows style. The host's Qt gives moc, rcc and uic.
QT_CONFIGURE=(-static -release -xplatform win32-g++ -qt-host-path /usr
  -nomake tests -nomake examples -no-opengl -no-feature-vulkan -no-dbus -no-icu
  -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-concurrent
  -no-feature-xml -no-feature-jpeg -no-feature-tabletevent -qt-zlib -qt-libpng -qt-pcre
  -qt-freetype -qt-harfbuzz -no-feature-zstd -no-feature-sessionmanager)

say() { echo "$*" >&2; }

host_version() { dpkg-query -W -f='${source:Version}' "$1"; }

# The machine's own apt source files, one-line and deb822 form.
apt_source_files() {
  [ -f /etc/apt/sources.list ] && echo /etc/apt/sources.list
  for file in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && echo "$file"
  done
  return 0
}

# The deb-src lines of the private apt configuration: every "deb" entry of the given apt source
# files for this release (CODENAME), as a source entry with the same address and options.
derive_source_lines() {
  local codename="$1"
  shift
  [ $# -gt 0 ] || return 0
  awk -v codename="$codename" '
    function flush() {
      if (types ~ /(^|[ \t])deb([ \t]|$)/ && uris != "" && enabled != "no") {
        n = split(uris, u, /[ \t]+/); m = split(suites, s, /[ \t]+/)
        for (i = 1; i <= n; i++) for (j = 1; j <= m; j++)
          if (u[i] != "" && index(s[j], codename) == 1)
            print "deb-src" (signed != "" ? " [signed-by=" signed "]" : "") " " u[i] " " s[j] " " components
      }
      types = uris = suites = components = signed = enabled = ""
    }
    FNR == 1 { flush(); deb822 = (FILENAME ~ /\.sources$/) }
    /^[ \t]*#/ { next }
    deb822 && /^[ \t]*$/ { flush(); next }
    deb822 {
      key = tolower($1); sub(/:$/, "", key); value = $0; sub(/^[^:]*:[ \t]*/, "", value)
      if (key == "types") types = value; else if (key == "uris") uris = value
      else if (key == "suites") suites = value; else if (key == "components") components = value
      else if (key == "signed-by") signed = value; else if (key == "enabled") enabled = tolower(value)
      next
    }
    $1 == "deb" {
      options = ""; i = 2
      if ($2 ~ /^\[/) { while (i <= NF && $i !~ /\]$/) { options = options " " $i; i++ } options = options " " $i; i++ }
      if (index($(i + 1), codename) == 1) {
        line = "deb-src" options " " $i " " $(i + 1)
        for (k = i + 2; k <= NF; k++) line = line " " $k
        print line
      }
    }
    END { flush() }
  ' "$@"
}

# Fetches the named source packages (name=version ...) into $1 through a private apt
# configuration, so /etc/apt stays as it is.
fetch_sources() {
  local into="$1"
  shift
  local apt="$cache/apt"
  mkdir -p "$apt/lists/partial" "$apt/sources.list.d" "$apt/cache/archives/partial" "$into"
  local codename lines
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  local files
  mapfile -t files < <(apt_source_files)
  lines=$(derive_source_lines "$codename" "${files[@]}")
  if [ -z "$lines" ]; then
    say "No Debian package source for $codename found in /etc/apt/sources.list or"
    say "/etc/apt/sources.list.d/: the libraries' source packages cannot be fetched."
    return 1
  fi
  echo "$lines" >"$apt/sources.list"
  local options=(-o Dir::Etc::SourceList="$apt/sources.list"
    -o Dir::Etc::SourceParts="$apt/sources.list.d" -o Dir::State::Lists="$apt/lists"
    -o Dir::Cache="$apt/cache" -o APT::Sandbox::User="$(id -un)")
  apt-get "${options[@]}" update -qq >&2
  (cd "$into" && apt-get "${options[@]}" source -qq "$@" >/dev/null)
}

# Whether the cache entry at $1 is whole: its manifest exists and every file matches it.
entry_is_whole() {
  [ -f "$1/.manifest" ] && (cd "$1" && sha256sum --quiet --strict -c .manifest >/dev/null 2>&1)
}

seal_entry() {
  (cd "$1" && find . -type f ! -name .manifest -print0 | sort -z | xargs -0 sha256sum >.manifest)
}

after_install() {
  local name="$1" prefix="$2"
  local source="$3" build="$4"
  case "$name" in
  zlib)
    # Only the static library, under the name every consumer looks for.
    mkdir -p "$prefix/lib" "$prefix/include"
    cp "$build/libzlibstatic.a" "$prefix/lib/libz.a"
    cp "$build/zconf.h" "$source/zlib.h" "$prefix/include/"
    ;;
  esac
}

build_libraries() {
  local prefix="$1"
  local work="$prefix.work"
  rm -rf "$prefix" "$work"
  mkdir -p "$work/src"
  local wanted=()
  for row in "${LIBRARIES[@]}"; do
    IFS='|' read -r name source host options target <<<"$row"
    wanted+=("$source=$(host_version "$host")")
  done
  fetch_sources "$work/src" "${wanted[@]}"
  for row in "${LIBRARIES[@]}"; do
    IFS='|' read -r name source host options target <<<"$row"
    say "Building $name for Windows"
    local dir log="$work/$name.log" build="$work/build/$name"
    dir=$(find "$work/src" -maxdepth 1 -type d -name "$source-*" | head -n 1)
    # shellcheck disable=SC2086 # the options are words
    cmake -S "$dir" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DCF_WINDOWS_DEPS="$prefix" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
      -DBUILD_SHARED_LIBS=OFF $options >"$log" 2>&1 &&
      cmake --build "$build" -j "$jobs" ${target:+--target "$target"} >>"$log" 2>&1 &&
      { [ -n "$target" ] || cmake --install "$build" >>"$log" 2>&1; } ||
      {
        tail -n 30 "$log" >&2
        return 1
      }
    after_install "$name" "$prefix" "$dir" "$build"
  done
  say "Building GoogleTest for Windows"
  cmake -S /usr/src/googletest -B "$work/build/googletest" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DBUILD_GMOCK=ON \
    -DINSTALL_GTEST=ON >"$work/googletest.log" 2>&1
  cmake --build "$work/build/googletest" -j "$jobs" >>"$work/googletest.log" 2>&1
  cmake --install "$work/build/googletest" >>"$work/googletest.log" 2>&1
  # CLI11 is headers only: the host's files serve both builds.
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  cp -r /usr/include/CLI "$prefix/include/"
  cp -r /usr/share/cmake/CLI11 "$prefix/share/cmake/"
  rm -rf "$work"
  seal_entry "$prefix"
}

build_qt() {
  local prefix="$1" version="$2"
  local work="$prefix.work"
  rm -rf "$prefix" "$work"
  mkdir -p "$work/src"
  fetch_sources "$work/src" "qt6-base=$version"
  local dir
  dir=$(find "$work/src" -maxdepth 1 -type d -name "qt6-base-*" | head -n 1)
  say "Building Qt $version for Windows (about 25 minutes on 2 cores; log: $work/qt.log)"
  mkdir -p "$work/build"
  (cd "$work/build" && "$dir/configure" -prefix "$prefix" "${QT_CONFIGURE[@]}" -- \
    -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake) >"$work/qt.log" 2>&1 &&
    cmake --build "$work/build" -j "$jobs" >>"$work/qt.log" 2>&1 &&
    cmake --install "$work/build" >>"$work/qt.log" 2>&1 ||
    {
      tail -n 40 "$work/qt.log" >&2
      return 1
    }
  rm -rf "$work"
  seal_entry "$prefix"
}

key_of() { sha256sum | cut -c1-16; }

# Sourced (by tests/tools/windows_deps_test.sh): the functions only.
[ "${BASH_SOURCE[0]}" = "$0" ] || return 0

mingw=$(host_version g++-mingw-w64-x86-64-posix)
libraries_key=$({
  printf '%s\n' "${LIBRARIES[@]}" "$mingw"
  declare -f after_install build_libraries
  cat "$toolchain"
  for row in "${LIBRARIES[@]}"; do
    IFS='|' read -r name source host options target <<<"$row"
    host_version "$host"
  done
  cat /usr/src/googletest/CMakeLists.txt
} | key_of)
qt_version=$(host_version qt6-base-dev)
qt_key=$({
  printf '%s\n' "${QT_CONFIGURE[@]}" "$mingw"
  cat "$toolchain"
} | key_of)

libraries_prefix="$cache/libraries-$libraries_key"
qt_prefix="$cache/qt-${qt_version//[^A-Za-z0-9.]/_}-$qt_key"
mkdir -p "$cache"
# One build at a time per cache: a second run waits for the first instead of building beside it.
exec 9>"$cache/.lock"
flock 9
# What a killed build left (the lock says none runs now).
find "$cache" -maxdepth 1 -name '*.work' -exec rm -rf {} +
if entry_is_whole "$libraries_prefix"; then
  say "Windows libraries: cached in $libraries_prefix"
else
  [ -e "$libraries_prefix" ] && say "Windows libraries: the cache entry is incomplete or damaged; building it again"
  build_libraries "$libraries_prefix"
fi
if entry_is_whole "$qt_prefix"; then
  say "Qt for Windows: cached in $qt_prefix"
else
  [ -e "$qt_prefix" ] && say "Qt for Windows: the cache entry is incomplete or damaged; building it again"
  build_qt "$qt_prefix" "$qt_version"
fi
echo "$libraries_prefix"
echo "$qt_prefix"
