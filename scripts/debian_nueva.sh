#!/usr/bin/env bash
# Checks the README's promise on a brand-new Debian 12: makes a fresh root
# with debootstrap (minbase), installs only git and make in it, clones this
# repository at a commit and runs `make test` there, then starts `make run`
# under Xvfb for a few seconds. Run as root on a Debian machine with
# debootstrap; it takes about an hour on two cores. Not part of `make test`.
#
#   sudo scripts/debian_nueva.sh [--usuario] [--commit REV] [--dir DIR] [--conservar]
#
#   --usuario    make test and make run as a user with sudo (no password), not as root
#   --commit REV the commit to clone (default: HEAD of this checkout)
#   --dir DIR    where to make the root (default: a new folder under /var/tmp)
#   --conservar  keep the root afterwards (it is deleted otherwise)
#
# The root reaches the network as this machine does: it gets this machine's
# /etc/resolv.conf, its apt proxy settings and proxy variables, and the
# certificate authorities added in /usr/local/share/ca-certificates, which
# ca-certificates puts in the root's own trusted store. No variable naming a
# file of authorities (NODE_EXTRA_CA_CERTS, SSL_CERT_FILE and the like) goes
# in: what runs there must trust the root's store by itself, as on a machine
# behind a proxy that inspects TLS. Those are the machine's arrangements, not
# the project's set-up. Each line of
# the log carries the minutes and seconds since the start.
set -euo pipefail

usuario=
commit=HEAD
raiz=
conservar=
while [ $# -gt 0 ]; do
  case $1 in
    --usuario) usuario=alumno ;;
    --commit) commit=$2; shift ;;
    --dir) raiz=$2; shift ;;
    --conservar) conservar=1 ;;
    -h|--help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "debian_nueva.sh: opción desconocida: $1" >&2; exit 2 ;;
  esac
  shift
done
[ "$(id -u)" -eq 0 ] || { echo "debian_nueva.sh: hace falta root (debootstrap, chroot)" >&2; exit 2; }
command -v debootstrap >/dev/null || { echo "debian_nueva.sh: falta debootstrap (apt-get install debootstrap)" >&2; exit 2; }

repo=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
sha=$(git -C "$repo" rev-parse --verify "$commit^{commit}")
inicio=$(date +%s)
marca() { printf '[%s +%dm%02ds] %s\n' "$(date -u +%H:%M:%S)" $(( ($(date +%s) - inicio) / 60 )) $(( ($(date +%s) - inicio) % 60 )) "$*"; }

# The mirrors this machine's apt uses (deb822 or one-line sources).
espejo() {  # $1: suite pattern, e.g. 'bookworm' or 'bookworm-security'
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    case $f in
      *.sources)
        awk -v s="$1" 'BEGIN{RS=""} /(^|\n)Types:[^\n]*deb([ \n]|$)/ {
            u=""; ok=0; n=split($0, l, "\n")
            for (i=1;i<=n;i++) {
              if (l[i] ~ /^URIs:/) { split(l[i], w, /[ \t]+/); u=w[2] }
              if (l[i] ~ /^Suites:/) { m=split(l[i], w, /[ \t]+/); for (j=2;j<=m;j++) if (w[j]==s) ok=1 }
            }
            if (ok && u!="") print u }' "$f" ;;
      *) awk -v s="$1" '$1=="deb" { i=2; if ($2 ~ /^\[/) while ($i !~ /\]$/) i++; if ($2 ~ /^\[/) i++;
                                     if ($(i+1)==s) print $i }' "$f" ;;
    esac
  done | head -n1
}
principal=$(espejo bookworm); principal=${principal:-http://deb.debian.org/debian}
seguridad=$(espejo bookworm-security); seguridad=${seguridad:-http://deb.debian.org/debian-security}

if [ -z "$raiz" ]; then
  raiz=$(mktemp -d /var/tmp/velindor-debian.XXXXXX)
else
  mkdir -p "$raiz"
  [ -z "$(ls -A "$raiz")" ] || { echo "debian_nueva.sh: $raiz no está vacía" >&2; exit 2; }
fi
raiz=$(cd "$raiz" && pwd -P)
# The root's own / as a Debian system has it (mktemp makes it 0700, which
# would leave a user other than root unable to run anything inside).
chmod 755 "$raiz"

montados=()
limpiar() {
  local codigo=$? p i
  trap - EXIT INT TERM HUP
  # Whatever is still running inside the root (an X server, a browser) ends
  # first, so that nothing holds the mounts.
  for p in /proc/[0-9]*; do
    [ "$(readlink "$p/root" 2>/dev/null)" = "$raiz" ] && kill -TERM "${p#/proc/}" 2>/dev/null || true
  done
  sleep 1
  for p in /proc/[0-9]*; do
    [ "$(readlink "$p/root" 2>/dev/null)" = "$raiz" ] && kill -KILL "${p#/proc/}" 2>/dev/null || true
  done
  for (( i=${#montados[@]}-1; i>=0; i-- )); do
    umount "${montados[i]}" 2>/dev/null || umount -l "${montados[i]}" || true
  done
  if grep -q " $raiz/" /proc/mounts; then
    echo "debian_nueva.sh: quedan montajes bajo $raiz; no se borra" >&2
  elif [ -z "$conservar" ]; then
    rm -rf --one-file-system "$raiz" "$raiz.debootstrap.log"
  else
    echo "Raíz conservada en $raiz"
  fi
  marca "fin, código $codigo"
  exit "$codigo"
}
trap limpiar EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

montar() {  # montar DESTINO mount-arguments...
  local d=$raiz$1; shift
  mkdir -p "$d"
  mount "$@" "$d" || return 1
  montados+=("$d")
  mount --make-private "$d" 2>/dev/null || true
}

marca "commit $sha; raíz $raiz; espejos $principal, $seguridad; ${usuario:+usuario }${usuario:-root}"
marca "debootstrap --variant=minbase bookworm"
debootstrap --variant=minbase bookworm "$raiz" "$principal" > "$raiz.debootstrap.log" 2>&1 ||
  { tail -n 30 "$raiz.debootstrap.log"; exit 1; }
rm -f "$raiz.debootstrap.log"

# A fresh install's sources, and this machine's network arrangements.
cat > "$raiz/etc/apt/sources.list" <<EOF
deb $principal bookworm main
deb $principal bookworm-updates main
deb $seguridad bookworm-security main
EOF
cp -L /etc/resolv.conf "$raiz/etc/resolv.conf"
cp -L /etc/hosts "$raiz/etc/hosts"
for f in /etc/apt/apt.conf /etc/apt/apt.conf.d/*; do
  [ -f "$f" ] && grep -qi 'proxy' "$f" && cp -L "$f" "$raiz$f"
done
mkdir -p "$raiz/usr/local/share/ca-certificates"
cp -rL /usr/local/share/ca-certificates/. "$raiz/usr/local/share/ca-certificates/" 2>/dev/null || true
entorno=(HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin TERM=dumb)
for v in http_proxy https_proxy no_proxy HTTP_PROXY HTTPS_PROXY NO_PROXY; do
  [ -n "${!v:-}" ] && entorno+=("$v=${!v}")
done

montar /proc -t proc proc
montar /sys -t sysfs sysfs || montar /sys --bind /sys
montar /dev --bind /dev
montar /dev/pts --bind /dev/pts
montar /dev/shm -t tmpfs -o mode=1777,nosuid,nodev tmpfs
dentro() { chroot "$raiz" /usr/bin/env -i "${entorno[@]}" "$@"; }
marca "variables que entran en el root: $(printf '%s ' "${entorno[@]%%=*}")"

marca "apt-get install git make (y ca-certificates${usuario:+, sudo})"
dentro bash -c 'export DEBIAN_FRONTEND=noninteractive; apt-get update -q && apt-get install -y -q ca-certificates git make '"${usuario:+sudo}" </dev/null

git -C "$repo" bundle create "$raiz/tmp/velindor.bundle" HEAD "$commit" 2>/dev/null ||
  git -C "$repo" bundle create "$raiz/tmp/velindor.bundle" --all
chmod 644 "$raiz/tmp/velindor.bundle"
if [ -n "$usuario" ]; then
  dentro useradd -m -s /bin/bash "$usuario"
  echo "$usuario ALL=(ALL) NOPASSWD:ALL" > "$raiz/etc/sudoers.d/$usuario"
  chmod 440 "$raiz/etc/sudoers.d/$usuario"
  casa=/home/$usuario
  entorno=("${entorno[@]/#HOME=*/HOME=$casa}" "USER=$usuario" "LOGNAME=$usuario")
  como=(runuser -u "$usuario" --)
else
  casa=/root
  como=()
fi
marca "git clone; make test"
dentro "${como[@]}" bash -c "cd $casa && git clone -q /tmp/velindor.bundle velindor && cd velindor && git checkout -q --detach $sha && git log -1 --format='%h %s'"
set +e
dentro "${como[@]}" bash -c "cd $casa/velindor && make test" </dev/null 2>&1 |
  while IFS= read -r linea; do printf '[+%dm%02ds] %s\n' $(( (SECONDS) / 60 )) $(( SECONDS % 60 )) "$linea"; done
resultado=${PIPESTATUS[0]}
set -e
marca "make test: código $resultado"
[ "$resultado" -eq 0 ] || exit "$resultado"

# make run: the window must have started and still be up when it is stopped
# after 45 seconds (its set-up and build steps have nothing left to do).
marca "make run bajo Xvfb"
set +e
dentro "${como[@]}" bash -c "cd $casa/velindor && timeout -k 10 45 xvfb-run -a make run" </dev/null > "$raiz/tmp/make-run.log" 2>&1
resultado=$?
set -e
tail -n 20 "$raiz/tmp/make-run.log"
if [ "$resultado" -ne 124 ] || ! grep -q '^\./build/bin/velindor$' "$raiz/tmp/make-run.log"; then
  marca "make run no dejó la ventana abierta (código $resultado)"
  exit 1
fi
marca "make test y make run: bien"
