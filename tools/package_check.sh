#!/usr/bin/env bash
# The Debian package's round trip on a clean Debian 12 system: a minimal
# chroot (debootstrap --variant=minbase, made once and copied for each run)
# installs the package with apt, starts the game as a player would from
# another folder with `kordevan` on the PATH and through the menu entry (GIO
# launches it as a desktop does), takes a screenshot of each title screen,
# plays on to a new battle once, removes the package and checks that nothing
# of it is left.
# The X server runs outside the chroot, so nothing but the package and its
# dependencies comes into it.
#   sudo tools/package_check.sh DEB [OUT_DIR]
#   (OUT_DIR: build/package-check; the clean system is kept in
#    $KORDEVAN_CHROOT_BASE, /var/tmp/kordevan-chroot/base by default)
# Needs root. It installs with apt-get what it uses and is missing:
# debootstrap, strace, xvfb, xdotool and imagemagick. The clean system comes
# from the Debian 12 mirrors of this machine's apt sources (sources.list and
# sources.list.d/, one-line or deb822); KORDEVAN_MIRROR=URL names another.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
deb=$(readlink -f "${1:?usage: tools/package_check.sh DEB [OUT_DIR]}")
out=$(mkdir -p "${2:-$top/build/package-check}" && cd "${2:-$top/build/package-check}" && pwd)
base=${KORDEVAN_CHROOT_BASE:-/var/tmp/kordevan-chroot/base}
[ "$(id -u)" -eq 0 ] || { echo "package_check.sh: run as root (chroot, mounts)" >&2; exit 2; }
[ -f "$deb" ] || { echo "package_check.sh: no package $deb" >&2; exit 2; }

log=$out/package-check.log
: >"$log"
say() { echo "== $*" | tee -a "$log"; }

# The tools, by the package that brings each.
missing=()
for need in debootstrap:debootstrap strace:strace Xvfb:xvfb xdotool:xdotool import:imagemagick; do
  command -v "${need%%:*}" >/dev/null || missing+=("${need#*:}")
done
if [ ${#missing[@]} -gt 0 ]; then
  say "installing ${missing[*]}"
  apt-get update >>"$log" 2>&1
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" >>"$log" 2>&1 ||
    { say "FAIL: could not install ${missing[*]} (see $log)"; exit 2; }
fi

# "URI SUITE" for each source of binary packages in apt's configuration.
apt_sources() {
  local file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    sed -e 's/#.*//' -e 's/\[[^]]*\]//' "$file" | awk '$1 == "deb" { print $2, $3 }'
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    # deb822: one paragraph a source; a field may list several URIs and suites.
    awk 'BEGIN { RS = ""; FS = "\n" }
      { types = uris = suites = ""; enabled = "yes"
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^[ \t#]/ || index($i, ":") == 0) continue
          key = tolower(substr($i, 1, index($i, ":") - 1)); value = substr($i, index($i, ":") + 1)
          if (key == "types") types = value
          else if (key == "uris") uris = value
          else if (key == "suites") suites = value
          else if (key == "enabled") enabled = tolower(value)
        }
        if (types !~ /(^|[ \t])deb([ \t]|$)/ || enabled ~ /no/) next
        nu = split(uris, u, /[ \t]+/); ns = split(suites, s, /[ \t]+/)
        for (a = 1; a <= nu; a++) for (b = 1; b <= ns; b++) if (u[a] != "" && s[b] != "") print u[a], s[b]
      }' "$file"
  done
}
# The clean system's own sources: the machine's for Debian 12, its updates
# and its security fixes.
sources=$(apt_sources | awk '$2 ~ /^bookworm(-updates|-security)?$/ && !seen[$0]++ { print "deb " $1 " " $2 " main" }')
mirror=${KORDEVAN_MIRROR:-$(awk '$3 == "bookworm" { print $2; exit }' <<<"$sources")}
if [ -z "$mirror" ]; then
  echo "package_check.sh: no Debian 12 (bookworm) source in /etc/apt; name a mirror with KORDEVAN_MIRROR=URL" >&2
  exit 2
fi
[ -n "$sources" ] || sources="deb $mirror bookworm main"

if [ ! -x "$base/usr/bin/apt-get" ]; then
  say "making the clean system in $base from $mirror"
  debootstrap --variant=minbase bookworm "$base" "$mirror" >>"$log" 2>&1 ||
    { say "FAIL: debootstrap (see $log)"; exit 1; }
  printf '%s\n' "$sources" >"$base/etc/apt/sources.list"
fi

work=$(mktemp -d /var/tmp/kordevan-check.XXXXXX)
root=$work/root
mounts=()
xvfb=""
game=""
finish() {
  set +e
  [ -n "$game" ] && kill "$game" 2>/dev/null
  [ -n "$xvfb" ] && { kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; }
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount "${mounts[i]}" || umount -l "${mounts[i]}"; done
  # Remove the copy only when nothing is mounted inside it any more.
  if grep -q " $work/" /proc/mounts; then
    echo "package_check.sh: $work still has mounts; left in place" >&2
  else
    rm -rf "$work"
  fi
}
trap finish EXIT
bind() { mkdir -p "$root$2"; mount "${@:3}" "$1" "$root$2"; mounts+=("$root$2"); }

say "copying the clean system"
cp -a "$base" "$root"
cp /etc/resolv.conf "$root/etc/resolv.conf"
bind proc /proc -t proc
bind sysfs /sys -t sysfs
bind /dev /dev --bind
bind /dev/pts /dev/pts --bind
mkdir -p /tmp/.X11-unix
bind /tmp/.X11-unix /tmp/.X11-unix --bind
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"; }
# as_player COMMAND: a login shell of an ordinary user (its PATH has /usr/games).
as_player() { chroot "$root" su - player -c "$1"; }

# Everything on the system except what changes on its own.
snapshot() {
  (cd "$root" && find . -xdev \( -path ./proc -o -path ./sys -o -path ./dev -o -path ./tmp -o -path ./run \
      -o -path ./var/cache -o -path ./var/lib/apt/lists -o -path ./var/log \) -prune -o -print | sort)
}

say "apt-get update"
in_root apt-get update >>"$log" 2>&1
in_root useradd -m -s /bin/bash player
before=$(snapshot)

say "apt install ./$(basename "$deb") (without recommended packages: the dependencies alone must do)"
cp "$deb" "$root/tmp/"
in_root sh -c "cd /tmp && apt-get install -y --no-install-recommends ./$(basename "$deb")" 2>&1 | tee -a "$log" | tail -n 3
in_root dpkg -L kordevan | sort >"$out/dpkg-L.txt"
say "installed: $(wc -l <"$out/dpkg-L.txt") paths"

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset >>"$log" 2>&1 &  # no restart between clients
xvfb=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
display=":$(cat "$work/display")"
export DISPLAY=$display

# start_and_check NAME COMMAND [play]: runs COMMAND as the player from their
# home folder, waits for the title screen, checks where the game runs and
# takes a screenshot; with "play", goes on through START, the resolution
# dialog and a new game to the battle screen, with the files the game opens
# traced. Then ends the game.
start_and_check() {
  local name=$1 command=$2 play=${3:-} window title pid cwd launcher
  local -a tracer=()
  # One file a thread (-ff): a call that another thread interrupts stays on
  # one line instead of being split into "unfinished" and "resumed" halves.
  rm -rf "$out/$name.strace.d"
  [ -n "$play" ] && mkdir "$out/$name.strace.d" &&
    tracer=(strace -f -ff -qq -e trace=open,openat -e signal=none -o "$out/$name.strace.d/trace")
  say "$name: $command"
  "${tracer[@]}" chroot "$root" su - player \
    -c "cd ~ && DISPLAY=$display SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR=/tmp $command" >>"$log" 2>&1 &
  launcher=$!
  # The title screen's caption is "KORDEVAN"; an error at start shows a box
  # captioned "Kordevan" (xdotool matches names without regard to case).
  window=""
  for _ in $(seq 600); do
    for w in $(xdotool search --onlyvisible --name '^kordevan' 2>/dev/null); do
      case $(xdotool getwindowname "$w" 2>/dev/null) in
        KORDEVAN*) window=$w title=$(xdotool getwindowname "$w") ;;
        Kordevan*) import -window root "$out/$name.png"; say "FAIL: a message instead of the title screen"; exit 1 ;;
      esac
    done
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { say "FAIL: no title screen"; exit 1; }
  # The task bar shows the screen's caption as it is, two spaces and all.
  [ "$title" = "KORDEVAN  " ] || { say "FAIL: the title screen's window is called '$title', not 'KORDEVAN  '"; exit 1; }
  sleep 1
  pid=$(xdotool getwindowpid "$window")
  game=$pid
  cwd=$(readlink "/proc/$pid/cwd")
  say "title screen '$title' shown by $(readlink "/proc/$pid/exe" | sed "s|^$root||"), working folder ${cwd#"$root"}"
  [ "${cwd#"$root"}" = /usr/lib/games/kordevan ] || { say "FAIL: not in the game's folder"; exit 1; }
  import -window root "$out/$name.png"
  if [ -n "$play" ]; then
    # The title screen (518x438) and the resolution dialog (390x225) are centred.
    local tx=$(((1024 - 518) / 2)) ty=$(((768 - 438) / 2)) dx=$(((1024 - 390) / 2)) dy=$(((768 - 225) / 2))
    click() { xdotool mousemove "$1" "$2" click 1; sleep "$3"; }
    click $((tx + 452)) $((ty + 407)) 4       # START, after its cue
    import -window root "$out/$name-resolution.png"
    click $((dx + 40)) $((dy + 80)) 0.5       # 1024 x 768
    click $((dx + 333)) $((dy + 180)) 4       # OK, then the loading screen
    click 20 8 0.5; click 50 29 2             # Gra, Nowa
    import -window root "$out/$name-battle.png"
  fi
  kill "$pid"
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  game=""
  # The tracer has written its last lines once what it started has ended.
  wait "$launcher" 2>/dev/null || true
  if [ -n "$play" ]; then cat "$out/$name.strace.d"/trace.* >"$out/$name.strace"; fi
}

start_and_check title-from-path "kordevan" play
# Every file the game opens by a stored name is found: cues and first tunes
# through the working folder, pictures and tunes through the program folder.
for file in system/wav/rh25.wav system/wav/rh15.wav system/dumka.mid system/x_files4.mid \
    menu/start/ok2.bmp system/jazda10.bmp system/tlo.jpg; do
  grep -qE "open(at)?\(.*\"(/usr/lib/games/kordevan/)?$file\".* = [0-9]+\$" "$out/title-from-path.strace" ||
    { say "FAIL: the game did not open $file"; exit 1; }
done
say "opened by the game: cues, first tunes, highlighted START picture, sprites and frame tiles"
if grep -E 'open(at)?\(.*"(/usr/(lib|share)/games/kordevan/)?(system|menu|instr)/[^"]*".*ENOENT' "$out/title-from-path.strace"; then
  say "FAIL: the game looked for a file of its own that is not there"
  exit 1
fi
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/org.example.kordevan.desktop")
start_and_check title-from-exec-line "$exec_line"
say "installing GIO's launcher (libglib2.0-bin) to start the menu entry as a desktop does"
in_root apt-get install -y --no-install-recommends libglib2.0-bin >>"$log" 2>&1
start_and_check title-from-menu-entry "gio launch /usr/share/applications/org.example.kordevan.desktop"

say "apt remove kordevan (with no configuration files, nothing is left for purge)"
in_root apt-get remove -y kordevan 2>&1 | tee -a "$log" | grep -E '^(Removing|Purging) kordevan' || true
status=$(in_root dpkg-query -W -f='${db:Status-Abbrev}' kordevan 2>/dev/null || true)
say "dpkg's state of kordevan after apt remove: '${status:-unknown}'"
case $status in
  "" | un* | pn*) ;;
  *) say "FAIL: kordevan is still known to dpkg as '$status'"; exit 1 ;;
esac
say "apt purge of GIO's launcher, then apt autoremove --purge of what came with the package"
in_root apt-get purge -y libglib2.0-bin >>"$log" 2>&1
in_root apt-get autoremove --purge -y >>"$log" 2>&1
after=$(snapshot)
# A path of the package that is there now but was not before the install;
# folders of the base system (/usr/games, ...) were there before.
left=0
while read -r path; do
  if grep -qxF ".$path" <<<"$after" && ! grep -qxF ".$path" <<<"$before"; then
    say "left behind: $path"
    left=1
  fi
done <"$out/dpkg-L.txt"
diff <(echo "$before") <(echo "$after") >"$out/system-diff.txt" || true
say "system after purge and autoremove against before the install: $(grep -c '^[<>]' "$out/system-diff.txt" || true) paths differ"
sed 's/^/   /' "$out/system-diff.txt" | tee -a "$log"
[ "$left" -eq 0 ] || { say "FAIL: files of the package were left behind"; exit 1; }
say "done: screenshots and logs in $out"
