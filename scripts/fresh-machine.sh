#!/usr/bin/env bash
# Runs .ci/run on a fresh minimal Debian 12 in a chroot, pinned to two cores
# and without ccache, as a new CI machine would. Not part of CI; run as root.
#
#   scripts/fresh-machine.sh DIR [REPO [BRANCH]]
#
# DIR gets the chroot (debootstrap --variant=minbase bookworm, made once and
# reused), an /etc/hosts, and a fresh clone of REPO (default: this
# repository) at BRANCH (default: main) in /root/orvik; the log goes to
# DIR/root/ci.log and the time in seconds to DIR/root/ci.seconds.
# ORVIK_FRESH_CPUS sets the cores (default 0,1).
set -euo pipefail
dir=${1:?usage: fresh-machine.sh DIR [REPO [BRANCH]]}
repo=${2:-$(cd "$(dirname "$0")/.." && pwd)}
branch=${3:-main}
cpus=${ORVIK_FRESH_CPUS:-0,1}
[ "$(id -u)" -eq 0 ] || { echo "fresh-machine.sh must run as root (debootstrap, chroot, mount)" >&2; exit 1; }
command -v debootstrap >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)

if [ ! -f "$dir/etc/debian_version" ]; then
  debootstrap --variant=minbase bookworm "$dir" http://deb.debian.org/debian
fi
# the package lists a Debian 12 machine has today, and no service starts
cat > "$dir/etc/apt/sources.list" <<'EOS'
deb http://deb.debian.org/debian bookworm main
deb http://deb.debian.org/debian bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
EOS
printf '#!/bin/sh\nexit 101\n' > "$dir/usr/sbin/policy-rc.d"
chmod 755 "$dir/usr/sbin/policy-rc.d"
cp -L /etc/resolv.conf "$dir/etc/resolv.conf"
name=orvik-fresh
echo "$name" > "$dir/etc/hostname"
printf '127.0.0.1\tlocalhost\n127.0.1.1\t%s\n::1\tlocalhost ip6-localhost ip6-loopback\n' "$name" > "$dir/etc/hosts"

mounts=()
cleanup() {
  local i
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount -l "${mounts[i]}" 2>/dev/null || true; done
}
trap cleanup EXIT
bind() {
  mkdir -p "$dir$2"
  mount "${@:3}" "$1" "$dir$2"
  mounts+=("$dir$2")
}
bind proc /proc -t proc
bind devpts /dev/pts -t devpts
bind tmpfs /dev/shm -t tmpfs

rm -rf "$dir/root/orvik"
git clone -q --branch "$branch" "$repo" "$dir/root/orvik"
echo "$(git -C "$dir/root/orvik" log --oneline -1) in $dir/root/orvik, cores $cpus"

start=$(date +%s)
rc=0
taskset -c "$cpus" chroot "$dir" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin CCACHE_DISABLE=1 \
  bash -c 'cd /root/orvik && bash .ci/run' > "$dir/root/ci.log" 2>&1 || rc=$?
end=$(date +%s)
echo $((end - start)) > "$dir/root/ci.seconds"
tail -n 40 "$dir/root/ci.log"
echo "exit $rc after $((end - start)) s ($(( (end - start) / 60 )) min); log: $dir/root/ci.log"
exit "$rc"
