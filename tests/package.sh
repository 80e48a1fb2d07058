#!/usr/bin/env bash
# The Debian package of this build, made by CPack as scripts/package makes it, unpacked into a
# temporary prefix and started there headless on empty storage: what it holds and depends on,
# its desktop files, the files of a first start and the log. Usage: package.sh BUILD SOURCE
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d /tmp/mirvale-package.XXXXXX)
app=
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/out/mirvale_*.deb)
echo "package: $(basename "$deb")"

# Dependencies: the libraries of the executable and of each module, found by dpkg-shlibdeps.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libqt6dbus6 libqt6network6 \
    libqt6multimedia6 libzip4 libfontconfig1; do
    grep -Eq "(^|, )$lib( |,|$)" <<<"$depends" || fail "Depends lacks $lib"
done

# Debian's checks of the package: errors fail the test; the warnings are printed.
command -v lintian >/dev/null || fail "lintian is not installed (scripts/deps.sh installs it)"
lintian --fail-on error "$deb" || fail "lintian finds errors"

# The installed tree.
root=$work/prefix
dpkg -x "$deb" "$root"
for f in usr/bin/mirvale usr/lib/mirvale/libmirvale_net.so usr/lib/mirvale/libmirvale_media.so \
    usr/lib/mirvale/libmirvale_zip.so usr/share/mirvale/dta/urls.xml \
    usr/share/mirvale/dta/qrnTxtAr.txt usr/share/mirvale/dta/pge/shw/txt.xml \
    usr/share/applications/mirvale.desktop usr/share/icons/hicolor/scalable/apps/mirvale.svg \
    usr/share/metainfo/org.example.mirvale.metainfo.xml usr/share/doc/mirvale/fonts/GPL-2.txt \
    usr/share/doc/mirvale/copyright usr/share/doc/mirvale/changelog.Debian.gz \
    usr/share/man/man1/mirvale.1.gz; do
    [ -e "$root/$f" ] || fail "the package lacks /$f"
done
cmp -s <(cd "$source/dta" && find . -type f | sort | xargs sha256sum) \
    <(cd "$root/usr/share/mirvale/dta" && find . -type f | sort | xargs sha256sum) ||
    fail "the installed data set differs from dta/"
# The copyright file is machine-readable and states no licence for the app's own files.
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    "$root/usr/share/doc/mirvale/copyright" || fail "copyright format line"
grep -qx 'License: all-rights-reserved' "$root/usr/share/doc/mirvale/copyright" ||
    fail "copyright licence of the app's own files"
# The manual page names the command.
gzip -dc "$root/usr/share/man/man1/mirvale.1.gz" | grep -q '^mirvale \\- Quran reader' ||
    fail "manual page"
desktop-file-validate "$root/usr/share/applications/mirvale.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.example.mirvale.metainfo.xml" ||
    fail "metainfo"
# Nothing of the installed tree knows where it was built.
for f in "$root"/usr/bin/mirvale "$root"/usr/lib/mirvale/*.so; do
    if grep -qaF -e "$source" -e "$build" "$f"; then fail "$f names the build or source tree"; fi
done

# Starts the installed app on empty storage and quits it once the first start is written.
start() {
    local prefix=$1 name=$2
    local data=$work/$name-data
    mkdir -p "$data" "$work/$name-home"
    chmod 700 "$work/$name-home"
    env -i PATH=/usr/bin:/bin HOME="$work/$name-home" XDG_DATA_HOME="$data" \
        XDG_RUNTIME_DIR="$work/$name-home" QT_QPA_PLATFORM=offscreen \
        "$prefix/usr/bin/mirvale" >"$work/$name.log" 2>&1 &
    app=$!
    storage=$data/mirvale/mirvale/MV4_0
}
quit() {
    kill -TERM "$app"
    local rc=0
    wait "$app" || rc=$?
    app=
    return $rc
}
waitFor() {
    for _ in $(seq 600); do
        [ -e "$1" ] && return 0
        kill -0 "$app" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# The tree moved as a whole still finds its modules and data from its own prefix.
mv "$root" "$work/moved"
root=$work/moved
start "$root" first
waitFor "$storage/ext.txt" || { cat "$work/first.log"; fail "no first start"; }
# The home screen's own files load after the shell starts; a moment for them to be read.
sleep 2
quit || { cat "$work/first.log"; fail "the app did not quit cleanly"; }
[ "$(cat "$storage/log.txt")" = "0@0" ] || fail "log.txt reads '$(cat "$storage/log.txt")'"
[ -s "$storage/stn.txt" ] || fail "no settings written"
[ ! -s "$storage/ext.txt" ] || fail "the untouched first run wrote a position"
if grep -E "Error|ERR!|Can not" "$work/first.log"; then fail "the first start logged a failure"; fi
echo "first start: $(cd "$storage" && ls | tr '\n' ' ')"

# Without its data set the installed app says so and reads no other tree's.
rm -r "$root/usr/share/mirvale/dta"
start "$root" nodata
for _ in $(seq 600); do
    grep -q "the start set is incomplete" "$work/nodata.log" && break
    sleep 0.1
done
quit || true
grep -q "Error: the start set is incomplete" "$work/nodata.log" || {
    cat "$work/nodata.log"
    fail "a start without data did not say so"
}
grep -q "$root/usr/share/mirvale/dta/urls.xml" "$work/nodata.log" ||
    fail "the log does not name the missing file"
echo "PASS"
