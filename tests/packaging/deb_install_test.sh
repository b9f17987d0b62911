#!/usr/bin/env bash
# The Debian package as a fresh machine gets it: made by CPack from this build, unpacked into an
# empty root, holding the game, its assets, the desktop entry and the icons, and the game started
# from there finds its assets there (no SKYFARER_ASSETS) and runs.
#   deb_install_test.sh CPACK BUILD_DIR
set -euo pipefail
cpack="$1"
build="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log"
  exit 1
}
deb="$(ls "$work"/out/skyfarer_*.deb)"
dpkg-deb -x "$deb" "$work/root"

fail() { echo "deb_install_test: $*" >&2; exit 1; }
for file in usr/bin/skyfarer usr/share/skyfarer/assets/data/levels.json usr/share/skyfarer/assets/ui/icon_settings.png \
            usr/share/applications/skyfarer.desktop; do
  [ -f "$work/root/$file" ] || fail "the package has no $file"
done
for size in 16 24 32 48 64 128 256 512; do
  [ -f "$work/root/usr/share/icons/hicolor/${size}x${size}/apps/skyfarer.png" ] || fail "no ${size}x${size} icon"
done
grep -q '^Exec=skyfarer$' "$work/root/usr/share/applications/skyfarer.desktop" || fail "the desktop entry does not start skyfarer"
depends="$(dpkg-deb -f "$deb" Depends)"
for lib in libsdl2 libopenal libsqlite3 fonts-dejavu-core; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done

mkdir -p "$work/home"
status="$(env -u SKYFARER_ASSETS HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data" \
  "$work/root/usr/bin/skyfarer" --headless --seconds 1 2>"$work/run.log")" || { cat "$work/run.log"; fail "the installed game failed"; }
grep -q '^status scene=' <<<"$status" || { cat "$work/run.log"; fail "no status line: $status"; }
if grep -q "error" "$work/run.log"; then cat "$work/run.log"; fail "the installed game logged errors"; fi
echo "deb_install_test: $(basename "$deb") installs and runs: $status"
