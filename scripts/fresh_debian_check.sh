#!/usr/bin/env bash
# Follows the README's commands as a new user would, on a Debian 12 made
# afresh: debootstrap makes a root (from the machine's own apt sources), the
# repository is cloned into a user's home folder there, and in it, with a
# clean environment (env -i and a plain PATH), as that user with sudo:
#
#   run      scripts/run.sh under a virtual display; the window is answered
#            with the keys that quit, and the run must end with status 0
#   test     CI=true scripts/test.sh (--test-runs N times in a row)
#   web      scripts/web.sh --no-serve
#   install  the README's install section in order: sudo cmake --install
#            build, cmake --install build --prefix ~/.local, the uninstall
#            of each (after which both prefixes must be as they were), then
#            the package, apt install of it and apt remove
#
# Each command is timed on the cores given (taskset) and the packages it
# installs are counted; new files it leaves in the temporary folder or the
# home folder are listed. Ends with a summary; the status is non-zero when
# any command failed. Needs root, debootstrap, Xvfb and xdotool on this
# machine, and the network to Debian's mirrors and npm's registry. Takes
# half an hour or more; not part of scripts/test.sh.
#
#   sudo scripts/fresh_debian_check.sh [--rev REV] [--cores LIST]
#        [--steps run,test,web,install] [--test-runs N] [--work DIR]
#        [--from ROOT] [--keep]
#
#   --rev REV     what to clone from this repository (default: HEAD)
#   --cores LIST  the cores every command runs on (default: 0,1)
#   --work DIR    where the root is made (default: a new folder in /var/tmp)
#   --from ROOT   start from a copy of a root made before (kept with --keep)
#                 instead of a new one, for runs side by side; with --rev,
#                 a fresh clone of REV replaces the copy's repository
#   --keep        keep the root at the end (its path is printed)
#
# Everything it mounts is in a mount namespace of its own, unmounted at the
# end, also on failure.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
arguments=("$@")
rev=HEAD
rev_given=0
cores=0,1
steps=run,test,web,install
test_runs=1
work=""
from=""
keep=0
while [ $# -gt 0 ]; do
  case "$1" in
    --rev) rev="$2"; rev_given=1; shift 2 ;;
    --cores) cores="$2"; shift 2 ;;
    --steps) steps="$2"; shift 2 ;;
    --test-runs) test_runs="$2"; shift 2 ;;
    --work) work="$2"; shift 2 ;;
    --from) from="$2"; shift 2 ;;
    --keep) keep=1; shift ;;
    --help) sed -n '2,33p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "fresh check: unknown argument '$1'" >&2; exit 2 ;;
  esac
done

[ "$(id -u)" -eq 0 ] || { echo "fresh check: run it as root" >&2; exit 2; }
for tool in debootstrap Xvfb xdotool taskset unshare chroot git; do
  command -v "$tool" >/dev/null || { echo "fresh check: $tool is missing here" >&2; exit 2; }
done

# The mounts go with the namespace when the script ends, however it ends;
# the trap below unmounts them in order first.
if [ -z "${VANTORIL_FRESH_NAMESPACE:-}" ]; then
  export VANTORIL_FRESH_NAMESPACE=1
  exec unshare --mount --propagation private "$0" "${arguments[@]}"
fi

[ -n "$work" ] || work="$(mktemp -d /var/tmp/vantoril-fresh-XXXXXX)"
mkdir -p "$work"
root="$work/root"
user=tester
home="/home/$user"
repo="$home/vantoril"
report="$work/report"
mkdir -p "$report"
mounted=()
xvfb_pid=""
running_session=""
summary=()
failed=0
# No command may take longer than this many seconds.
limit=3600

say() { echo "fresh check: $*"; }

cleanup() {
  local status=$?
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  # What a stopped command left running, by its session.
  [ -n "$running_session" ] && pkill -KILL -s "$running_session" 2>/dev/null
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount -l "${mounted[$i]}" 2>/dev/null || say "cannot unmount ${mounted[$i]}"
  done
  # And whatever else is mounted in the root (debootstrap's own, when it
  # was stopped), deepest first.
  local left
  left="$(awk -v root="$root" 'index($5, root "/") == 1 { print $5 }' /proc/self/mountinfo | sort -r)"
  for i in $left; do umount -l "$i" 2>/dev/null || true; done
  if [ "$keep" -eq 1 ]; then
    say "the root is kept in $root"
  elif awk -v root="$root" 'index($5, root "/") == 1 { found = 1 } END { exit !found }' /proc/self/mountinfo; then
    say "something is still mounted in $root: it is left as it is"
  else
    rm -rf --one-file-system "$root"
  fi
  say "logs in $report"
  exit "$status"
}
trap cleanup EXIT

mount_in_root() {
  local target="$root$1"
  shift
  mkdir -p "$target"
  mount "$@" "$target"
  mounted+=("$target")
}

# [SECTION] The root
clone_repository() {
  git -C "$here" rev-parse --verify -q "$rev^{commit}" >/dev/null || { say "no commit $rev"; exit 2; }
  rm -rf "$root$repo"
  git clone -q --no-hardlinks "$here" "$root$repo"
  git -c safe.directory="*" -C "$root$repo" checkout -q --detach "$(git -C "$here" rev-parse "$rev^{commit}")"
  chroot "$root" chown -R "$user:$user" "$repo"
}

if [ -n "$from" ]; then
  say "copying the root $from"
  cp -a --reflink=auto "$from" "$root"
  # With --rev, a clone of that commit in place of the one in the copy.
  [ "$rev_given" -eq 1 ] && clone_repository
else
  mirror="$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n 1)"
  [ -n "$mirror" ] || mirror="$(awk '$1 == "deb" { print $2; exit }' /etc/apt/sources.list)"
  say "debootstrap bookworm from $mirror into $root"
  started=$SECONDS
  debootstrap --include=sudo,git bookworm "$root" "$mirror" >"$report/debootstrap.log" 2>&1 ||
    { tail -n 20 "$report/debootstrap.log"; exit 1; }
  say "debootstrap took $((SECONDS - started)) s"
  # The machine's apt sources, as they are.
  rm -f "$root/etc/apt/sources.list"
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && cp "$file" "$root$file"
  done
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  cp /etc/hosts "$root/etc/hosts"
  # npm reaches its registry through this machine's network, whose
  # certificates the machine's own npm is given: so is the root's.
  mkdir -p "$root/etc/ssl"
  cp /etc/ssl/certs/ca-certificates.crt "$root/etc/ssl/machine-ca-bundle.pem"
  echo "cafile=/etc/ssl/machine-ca-bundle.pem" >"$root/etc/npmrc"
  chroot "$root" useradd --create-home --shell /bin/bash --uid 1000 "$user"
  echo "$user ALL=(ALL) NOPASSWD: ALL" >"$root/etc/sudoers.d/$user"
  chmod 440 "$root/etc/sudoers.d/$user"
  clone_repository
fi
say "the repository in the root is at $(git -c safe.directory="*" -C "$root$repo" log -1 --format='%h %s' | cut -c1-100)"

# The root is a mount of its own, so that each command can make it the
# root of a mount namespace (pivot_root) rather than only change into it
# (chroot): in a chroot no user namespace can be made, which a browser's
# sandbox and the tests' private file systems need, as on a real system.
mount --bind "$root" "$root"
mounted+=("$root")
mkdir -p "$root/.old-root"
mount_in_root /proc -t proc proc
mount_in_root /sys -t sysfs sys
mount_in_root /dev --bind /dev
mount_in_root /dev/pts --bind /dev/pts
mount_in_root /dev/shm -t tmpfs -o mode=1777 shm

# [SECTION] Running commands in the root
installed_count() {
  chroot "$root" dpkg-query -W -f='${db:Status-Abbrev}\n' | grep -c '^ii'
}

# What a command left in the temporary folder and the home folder.
leftovers_before() {
  (cd "$root" && find tmp var/tmp "${home#/}" -mindepth 1 -maxdepth 3 \
     -not -path "${repo#/}*" -not -path 'tmp/.X11-unix*' 2>/dev/null | sort) >"$report/before"
}
leftovers_after() {
  (cd "$root" && find tmp var/tmp "${home#/}" -mindepth 1 -maxdepth 3 \
     -not -path "${repo#/}*" -not -path 'tmp/.X11-unix*' 2>/dev/null | sort) >"$report/after"
  comm -13 "$report/before" "$report/after" | sed 's|^|/|' | tr '\n' ' '
}

# in_root NAME [ENV=VALUE...] -- COMMAND...: runs COMMAND in the repository
# as the user, with a clean environment, on the cores, its output in the
# report's NAME.log.
in_root() {
  local name="$1" vars=()
  shift
  while [ "$1" != "--" ]; do vars+=("$1"); shift; done
  shift
  # shellcheck disable=SC2016
  setsid --wait taskset -c "$cores" timeout --kill-after=30 "$limit" \
    unshare --mount --propagation private /bin/sh -c '
      cd "$1" && pivot_root . .old-root && cd / && umount -l /.old-root || exit 125
      user="$2"
      shift 2
      exec setpriv --reuid="$user" --regid="$user" --init-groups "$@"' \
    pivot "$root" "$user" /usr/bin/env -i \
    HOME="$home" USER="$user" LOGNAME="$user" SHELL=/bin/bash \
    PATH=/usr/local/bin:/usr/bin:/bin "${vars[@]}" \
    /bin/bash -c 'cd "$0" && exec "$@"' "$repo" "$@" >"$report/$name.log" 2>&1 &
  running_session=$!
  local status=0
  wait "$running_session" || status=$?
  running_session=""
  return "$status"
}

# step LABEL NAME [ENV=VALUE...] -- COMMAND...: one command, timed and
# counted, with its line in the summary.
step() {
  local label="$1" name="$2" before after started status=0 seconds left
  shift 2
  before="$(installed_count)"
  leftovers_before
  say "$label"
  started=$SECONDS
  in_root "$name" "$@" || status=$?
  seconds=$((SECONDS - started))
  after="$(installed_count)"
  left="$(leftovers_after)"
  local line
  line="$label: $([ "$status" -eq 0 ] && echo passed || echo "FAILED (status $status)"), ${seconds} s, $((after - before)) packages installed${left:+, left: $left}"
  say "$line"
  summary+=("$line")
  if [ "$status" -ne 0 ]; then
    failed=1
    tail -n 40 "$report/$name.log"
  fi
  return "$status"
}

# [SECTION] run: scripts/run.sh under a virtual display
has_step() { [[ ",$steps," == *",$1,"* ]]; }

if has_step run; then
  mkdir -p "$report/x"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$report/x/display" 2>"$report/x/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$report/x/display" ] && break; sleep 0.1; done
  display=":$(head -n 1 "$report/x/display")"
  # The program reaches the display through its abstract socket, which
  # needs nothing in the root's /tmp.
  # The window, once run.sh has built and started the program, is answered
  # from here: past the information screen, Escape, Enter to quit, a key
  # for the closing message.
  (
    export DISPLAY="$display"
    for _ in $(seq 3600); do
      window="$(xdotool search --onlyvisible --name '^Vantoril' 2>/dev/null | head -n 1 || true)"
      [ -n "$window" ] && break
      sleep 0.5
    done
    [ -n "$window" ] || exit 1
    echo "the window came after $SECONDS s" >"$report/x/window"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
    sleep 1
    for k in KP_Down Escape Return space; do
      xdotool key "$k"
      sleep 1
    done
  ) &
  answer_pid=$!
  step "scripts/run.sh (build and start in a window)" run DISPLAY="$display" -- scripts/run.sh || true
  kill "$answer_pid" 2>/dev/null || true
  wait "$answer_pid" 2>/dev/null || true
  [ -f "$report/x/window" ] && say "run.sh: $(cat "$report/x/window")"
  [ -f "$root$home/.local/share/vantoril/LASTR123.SCR" ] ||
    { summary+=("scripts/run.sh: the window's run saved no LASTR123.SCR"); failed=1; }
  kill "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
fi

# [SECTION] test: the test command, with CI set
if has_step test; then
  for run in $(seq "$test_runs"); do
    if step "CI=true scripts/test.sh (run $run)" "test-$run" CI=true -- scripts/test.sh; then :; fi
    sed -n '/^Summary/,$p' "$report/test-$run.log"
  done
fi

# [SECTION] web: the page
if has_step web; then
  step "scripts/web.sh --no-serve" web -- scripts/web.sh --no-serve || true
fi

# [SECTION] install: the README's install section, in order
# What is in the system's prefix and the user's, to compare after the uninstalls.
tree_of() {
  (cd "$root$1" 2>/dev/null && find . -mindepth 1 | sort)
}

if has_step install; then
  tree_of /usr/local >"$report/usr-local-before"
  tree_of "$home/.local" >"$report/home-local-before"
  step "sudo cmake --install build" install-root -- sudo cmake --install build || true
  step "cmake --install build --prefix ~/.local" install-user -- cmake --install build --prefix "$home/.local" || true
  # By number: this machine may give the number another name.
  owner="$(stat -c %u "$root$repo/build/install_manifest.txt" 2>/dev/null || echo none)"
  [ "$owner" = "$(chroot "$root" id -u "$user")" ] ||
    { summary+=("build/install_manifest.txt belongs to user $owner, not $user"); failed=1; }
  step "sudo cmake -P /usr/local/lib/vantoril/uninstall.cmake" uninstall-root -- \
    sudo cmake -P /usr/local/lib/vantoril/uninstall.cmake || true
  step "cmake -P ~/.local/lib/vantoril/uninstall.cmake" uninstall-user -- \
    cmake -P "$home/.local/lib/vantoril/uninstall.cmake" || true
  for place in /usr/local:usr-local "$home/.local:home-local"; do
    tree_of "${place%%:*}" >"$report/${place##*:}-after"
    if ! cmp -s "$report/${place##*:}-before" "$report/${place##*:}-after"; then
      summary+=("the uninstall left in ${place%%:*}: $(diff "$report/${place##*:}-before" "$report/${place##*:}-after" |
        sed -n 's/^[<>] //p' | head -n 8 | tr '\n' ' ')")
      failed=1
    fi
  done
  step "cmake --build build --target package" package -- cmake --build build --target package || true
  step "sudo apt install ./build/vantoril_1.23-1_amd64.deb" package-install -- \
    sudo apt-get install -y ./build/vantoril_1.23-1_amd64.deb || true
  [ -x "$root/usr/bin/vantoril" ] || { summary+=("the package installed no /usr/bin/vantoril"); failed=1; }
  step "sudo apt remove vantoril" package-remove -- sudo apt-get remove -y vantoril || true
  [ ! -e "$root/usr/bin/vantoril" ] || { summary+=("apt remove left /usr/bin/vantoril"); failed=1; }
fi

echo
echo "Summary of the fresh Debian 12 check ($(git -c safe.directory="*" -C "$root$repo" rev-parse --short HEAD), cores $cores):"
printf '  %s\n' "${summary[@]}"
exit "$failed"
