#!/usr/bin/env bash
# Installs what Quillora needs to build, test and run on Debian 12, and only
# what is missing: the Debian packages below, the batch simulator `pmars` and
# the visual simulator `pmarsv` in /usr/local/bin.
#
# Run it as root, or as a user who may use sudo: only the package installation
# and the copying into /usr/local need root. With nothing missing it changes
# nothing and takes about a second.
set -euo pipefail

readonly kPackages=(
  build-essential cmake g++ make pkg-config dpkg-dev
  libgtest-dev libgmock-dev libbenchmark-dev libncurses-dev
  clang libclang-rt-14-dev
  tmux xvfb xauth
  openmpi-bin libopenmpi-dev gnuplot-nox
  pmars
)
readonly kBinDir=/usr/local/bin
readonly kStampDir=/var/lib/quillora-setup
readonly kStamp="$kStampDir/simulators.stamp"
# The distribution's pmars is built for X11 and lives outside root's PATH.
readonly kX11Pmars=/usr/games/pmars

# Build configurations from the one pmars source package. The batch simulator
# has no display and no debugger, and can stay resident as a fork server
# (pmars --fork-server, from pmars-server.patch); the curses build draws the
# core in a plain terminal and stands in for the X11 build when there is no
# display. The patch also lets both read an argument longer than 79
# characters, such as a warrior's path in a deep folder, which pmars copies
# into a buffer of 80 and so overruns.
readonly kOrdinaryBatchDefines="-DEXT94 -DSERVER -DPERMUTATE"
readonly kBatchDefines="$kOrdinaryBatchDefines -DFORKSERVER"
readonly kBatchLibs=""
# The server forks a copy of itself per battle: linked statically, a copy
# has far fewer mappings to copy, fault in and tear down (a battle of one
# round through the server took about a third less time than with the
# shared C library).
readonly kBatchLinkFlags="-static-pie"
readonly kCursesDefines="-DEXT94 -DCURSESGRAPHX -DPERMUTATE"
readonly kCursesLibs="-lncurses"
# Bump when the way the simulators are built or wrapped changes.
readonly kRecipe=5
# Added to the source package before both builds.
kServerPatch="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/pmars-server.patch"
readonly kServerPatch

log() { printf 'setup: %s\n' "$*"; }

asRoot() {
  if [[ $(id -u) -eq 0 ]]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    log "needs root for: $*  (run as root or install sudo)" >&2
    return 1
  fi
}

isInstalled() {
  [[ $(dpkg-query -W -f='${db:Status-Abbrev}' "$1" 2>/dev/null) == ii* ]]
}

installPackages() {
  local missing=() p
  for p in "${kPackages[@]}"; do
    isInstalled "$p" || missing+=("$p")
  done
  if ((${#missing[@]} == 0)); then
    return
  fi
  log "installing ${missing[*]}"
  asRoot env DEBIAN_FRONTEND=noninteractive apt-get update -q
  asRoot env DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
    --no-install-recommends "${missing[@]}"
}

osCodename() {
  local VERSION_CODENAME=""
  # shellcheck disable=SC1091
  . /etc/os-release
  printf '%s\n' "${VERSION_CODENAME:-bookworm}"
}

# Prints one-line deb-src entries for the main suite of every Debian archive
# that the machine's apt is configured with (deb822 and one-line files alike).
debSrcEntries() {
  local codename
  codename=$(osCodename)
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -r $f ]] || continue
    awk -v codename="$codename" '
      function flush(   i, j, n, m, u, s, opt) {
        if (types ~ /(^|[ \t])deb([ \t]|$)/ && tolower(enabled) != "no" && uris != "") {
          opt = (signedby ~ /^\//) ? "[signed-by=" signedby "] " : ""
          n = split(uris, u, /[ \t]+/)
          m = split(suites, s, /[ \t]+/)
          for (i = 1; i <= n; i++)
            for (j = 1; j <= m; j++)
              if (u[i] != "" && s[j] == codename)
                print "deb-src " opt u[i] " " s[j] " " components
        }
        types = uris = suites = components = signedby = enabled = ""
      }
      function value(line) { sub(/^[^:]*:[ \t]*/, "", line); sub(/[ \t]+$/, "", line); return line }
      /^[ \t]*#/ { next }
      /^[ \t]*$/ { flush(); next }
      /^Types:/      { types = value($0) }
      /^URIs:/       { uris = value($0) }
      /^Suites:/     { suites = value($0) }
      /^Components:/ { components = value($0) }
      /^Signed-By:/  { signedby = value($0) }
      /^Enabled:/    { enabled = value($0) }
      END { flush() }
    ' "$f"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -r $f ]] || continue
    awk -v codename="$codename" '
      $1 == "deb" {
        i = 2
        opt = ""
        if ($2 ~ /^\[/) {
          while (i <= NF && $i !~ /\]$/) { opt = opt $i " "; i++ }
          opt = opt $i " "; i++
        }
        if ($(i + 1) != codename) next
        line = "deb-src " opt $i " " $(i + 1)
        for (k = i + 2; k <= NF; k++) line = line " " $k
        print line
      }
    ' "$f"
  done
}

# Fetches and unpacks the pmars source package into $1 with a sources list of
# its own, leaving the system's package sources, lists and caches untouched.
fetchPmarsSource() {
  local work=$1 version=$2
  local aptDir="$work/apt"
  mkdir -p "$aptDir/lists/partial" "$aptDir/cache/archives/partial" \
    "$work/source"
  debSrcEntries | sort -u >"$aptDir/sources.list"
  if [[ ! -s "$aptDir/sources.list" ]]; then
    printf 'deb-src http://deb.debian.org/debian %s main\n' "$(osCodename)" \
      >"$aptDir/sources.list"
  fi
  local opts=(
    -o "Dir::Etc::SourceList=$aptDir/sources.list"
    -o "Dir::Etc::SourceParts=/nonexistent"
    -o "Dir::State::Lists=$aptDir/lists"
    -o "Dir::Cache=$aptDir/cache"
    -o "Dir::Cache::pkgcache="
    -o "Dir::Cache::srcpkgcache="
  )
  # The private directories belong to the user running this script; apt's
  # download sandbox user could not write into them.
  if [[ $(id -u) -eq 0 ]]; then
    opts+=(-o "APT::Sandbox::User=root")
  fi
  apt-get "${opts[@]}" -q update >"$work/apt-update.log" 2>&1 || {
    cat "$work/apt-update.log" >&2
    return 1
  }
  (cd "$work/source" && apt-get "${opts[@]}" -qq source "pmars=$version") \
    >"$work/apt-source.log" 2>&1 || {
    cat "$work/apt-source.log" >&2
    return 1
  }
  local dirs=("$work"/source/pmars-*/)
  [[ -d ${dirs[0]} ]] || {
    log "pmars source did not unpack" >&2
    return 1
  }
  printf '%s\n' "${dirs[0]%/}"
}

# Builds one configuration of pmars from the unpacked source tree $1 into the
# file $4, with the -D switches $2, the libraries $3 and the link flags $5.
buildPmars() {
  local tree=$1 defines=$2 libs=$3 out=$4 linkFlags=${5:-}
  local build
  build=$(mktemp -d "$(dirname "$out")/build.XXXXXX")
  cp -r "$tree/src/." "$build/"
  # Show the final "Press any key" screen: the key is read from the core
  # window, not from the blank full screen that would paint over it.
  sed -i 's/^\(      \)getch();$/\1wgetch(corewin);/' "$build/curdisp.c"
  # The batch build's ctrl-c handler calls exit(), which deadlocks when the
  # signal lands while pmars is already exiting; the battle is abandoned
  # anyway, so leave at once without running exit handlers.
  sed -i 's/^  Exit(USERABORT);$/  _Exit(USERABORT);/' "$build/pmars.c"
  grep -q '^  _Exit(USERABORT);$' "$build/pmars.c" || {
    log "pmars.c: ctrl-c handler not found" >&2
    return 1
  }
  local cflags cppflags ldflags
  cflags=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CFLAGS)
  cppflags=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS)
  ldflags=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS)
  ldflags+=" $linkFlags"
  # The curses build compiles debugger code that prints a message string as
  # its own format; it holds no conversions, so this stays a warning.
  cflags+=" -Wno-error=format-security"
  make -C "$build" -j"$(nproc)" CFLAGS="$cflags $defines" CPPFLAGS="$cppflags" \
    LDFLAGS="$ldflags" LIB="$libs" pmars >"$build/make.log" 2>&1 || {
    cat "$build/make.log" >&2
    return 1
  }
  cp "$build/pmars" "$out"
}

# The visual simulator: the X11 build on a display, the curses build in a
# terminal.
pmarsvScript() {
  cat <<EOF
#!/bin/sh
# pmarsv: shows a Core War battle. With an X display (\$DISPLAY set) the
# distribution's X11 pmars draws it in a window; in a plain terminal the
# curses build of the same source draws it on the text screen.
if [ -n "\${DISPLAY:-}" ] && [ -x $kX11Pmars ]; then
  exec $kX11Pmars "\$@"
fi
exec $kBinDir/pmars-curses "\$@"
EOF
}

# The stamp names the source version, the recipe, the server patch and the
# checksums of the installed files; when it still matches, nothing is rebuilt.
expectedStampHeader() {
  local patchSum
  patchSum=$(sha256sum <"$kServerPatch" | cut -d ' ' -f 1)
  printf 'pmars source %s recipe %s patch %s batch "%s" "%s" "%s" curses "%s" "%s"\n' \
    "$1" "$kRecipe" "$patchSum" "$kBatchDefines" "$kBatchLibs" \
    "$kBatchLinkFlags" "$kCursesDefines" "$kCursesLibs"
}

# Writes the length-prefixed request of the fork server for the arguments.
serverRequest() {
  local arg length=0
  for arg in "$@"; do
    length=$((length + $(printf '%s' "$arg" | wc -c) + 1))
  done
  printf '%d\n' "$length"
  printf '%s\0' "$@"
}

# Fails unless the new batch simulator $1 behaves on the ordinary command line
# exactly as the unpatched build $2 (output, errors and exit status), and its
# server answers a few battles in a row with the same output, errors and
# status, in the scratch directory $3.
checkBatchSimulator() {
  local new=$1 reference=$2 dir=$3
  printf ';redcode\n;name Imp\n;author q\nmov 0, 1\nend\n' >"$dir/imp.red"
  printf ';redcode\n;name Stone\n;author q\nadd #3, 3\nmov 2, @2\njmp -2\ndat #0, #0\nend\n' \
    >"$dir/stone.red"
  printf ';redcode\n;name Bad\nfoo bar\nend\n' >"$dir/bad.red"
  : >"$dir/empty.red"
  local core=(-b -s 80 -p 80 -c 800 -r 100 -l 5 -d 5)
  local lines=(
    "${core[*]} -f $dir/imp.red $dir/stone.red"
    "${core[*]} -P -f $dir/stone.red $dir/imp.red"
    "${core[*]} -F 40 $dir/stone.red $dir/stone.red"
    "${core[*]} $dir/bad.red $dir/imp.red"
    "${core[*]} $dir/empty.red $dir/imp.red"
    "-b $dir/missing.red"
    "--fork-server $dir/imp.red"
    "--help"
  )
  local line status
  for line in "${lines[@]}"; do
    # shellcheck disable=SC2086
    { "$reference" $line; echo "status $?"; } >"$dir/want" 2>&1 || true
    # shellcheck disable=SC2086
    { "$new" $line; echo "status $?"; } >"$dir/got" 2>&1 || true
    cmp -s "$dir/want" "$dir/got" || {
      log "the patched pmars differs from the ordinary one on: pmars $line" >&2
      diff "$dir/want" "$dir/got" >&2 || true
      return 1
    }
  done
  # One server answers a few battles in a row exactly as the ordinary
  # command line: a battle, a warrior that does not assemble, a missing
  # file (pmars ends with status 3). The server ends, and kills its battle,
  # when its input closes: the input stays open until the last answer is
  # read.
  local server index want
  coproc server { "$new" --fork-server 2>/dev/null; }
  for index in 0 1 3 5; do
    status=0
    # shellcheck disable=SC2086
    "$reference" ${lines[index]} >"$dir/want.out" 2>"$dir/want.err" ||
      status=$?
    want="exit $status $(wc -c <"$dir/want.out") $(wc -c <"$dir/want.err")"
    cat "$dir/want.out" "$dir/want.err" >"$dir/want"
    # shellcheck disable=SC2086
    serverRequest ${lines[index]} >&"${server[1]}"
    status=""
    read -r -t 10 status <&"${server[0]}" || true
    head -c "$(wc -c <"$dir/want")" <&"${server[0]}" >"$dir/answer"
    if [[ $status != "$want" ]] || ! cmp -s "$dir/want" "$dir/answer"; then
      log "the pmars fork server answers wrongly: '$status' for: pmars ${lines[index]}" >&2
      [[ -z ${server_PID:-} ]] || kill "$server_PID" 2>/dev/null || true
      return 1
    fi
  done
  exec {server[1]}>&-
  wait "$server_PID" || true
}

# Installs the files into kBinDir, each one under a temporary name first and
# then renamed over the old one, so that a simulator started meanwhile finds
# either the old file or the new one, whole.
installAtomically() {
  local file name
  for file in "$@"; do
    name=$(basename "$file")
    asRoot install -m 0755 "$file" "$kBinDir/.$name.new"
    asRoot mv -f "$kBinDir/.$name.new" "$kBinDir/$name"
  done
}

simulatorsCurrent() {
  local header=$1
  [[ -r $kStamp ]] || return 1
  [[ $(head -n 1 "$kStamp") == "$header" ]] || return 1
  (cd / && tail -n +2 "$kStamp" | sha256sum --check --status) || return 1
  pmarsvScript | cmp -s - "$kBinDir/pmarsv"
}

provideSimulators() {
  local version header
  version=$(dpkg-query -W -f='${source:Version}' pmars)
  header=$(expectedStampHeader "$version")
  if simulatorsCurrent "$header"; then
    return
  fi
  log "building pmars $version (batch and curses) from its source package"
  local work
  work=$(mktemp -d "${TMPDIR:-/tmp}/quillora-pmars.XXXXXX")
  # shellcheck disable=SC2064
  trap "rm -rf '$work'" EXIT
  local tree
  tree=$(fetchPmarsSource "$work" "$version")
  mkdir -p "$work/out" "$work/reference" "$work/check"
  buildPmars "$tree" "$kOrdinaryBatchDefines" "$kBatchLibs" \
    "$work/reference/pmars"
  patch -p1 -s -d "$tree" <"$kServerPatch"
  buildPmars "$tree" "$kBatchDefines" "$kBatchLibs" "$work/out/pmars" \
    "$kBatchLinkFlags"
  checkBatchSimulator "$work/out/pmars" "$work/reference/pmars" "$work/check"
  buildPmars "$tree" "$kCursesDefines" "$kCursesLibs" "$work/out/pmars-curses"
  pmarsvScript >"$work/out/pmarsv"
  {
    printf '%s\n' "$header"
    (cd "$work/out" && sha256sum pmars pmars-curses pmarsv) |
      sed "s|  |  $kBinDir/|"
  } >"$work/out/stamp"
  asRoot install -d "$kBinDir" "$kStampDir"
  installAtomically "$work/out/pmars" "$work/out/pmars-curses" \
    "$work/out/pmarsv"
  asRoot install -m 0644 "$work/out/stamp" "$kStamp"
  rm -rf "$work"
  trap - EXIT
  log "installed $kBinDir/pmars, $kBinDir/pmarsv and $kBinDir/pmars-curses"
}

main() {
  if [[ ! -r /etc/debian_version ]]; then
    log "this set-up is written for Debian 12" >&2
    return 1
  fi
  installPackages
  provideSimulators
}

main "$@"
