#!/usr/bin/env bash
# Checks the packages in the folder it is given as a user meets them: lintian on the
# Debian package; the package installed with apt-get, its program run on a
# dialogue, its manual pages found by man in English and in Russian, then
# the package removed with nothing of it left; the tarball holding the same
# files; the web zip holding the site within its size; the Windows zip
# unpacked and its program run under Wine. Needs root
# (it installs the package) and is meant for a disposable machine such as CI.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: check_packages.sh PACKAGE_FOLDER" >&2; exit 2; }
packages=$(realpath "$1")
cd "$(dirname "$0")/.."
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "check_packages: $*" >&2
    exit 1
}

# The n = 2 dialogue as a pipe gets it: the key prompt has no line end.
two_by_two_input=$'2\n1 2\n3 4\n'
printf '%s' "$(cat <<'END'
Программа демонстрирует обращение матриц
Задайте размер матрицы: Вводите коэффициенты матрицы построчно через пробел
A[1,j]= A[2,j]= Обращенная матрица:
      1       0      -2       1 
      0       1     1.5    -0.5 
Определитель исходной матрицы: -2

Нажмите любую клавишу
END
)" >"$scratch/expected"

debs=("$packages"/matrix-inversion_*.deb)
[ -f "${debs[0]}" ] || fail "no Debian package in $packages"
deb=$(realpath "${debs[0]}")

echo "== lintian"
lintian --fail-on error,warning "$deb"

echo "== install"
apt-get install -y -q "$deb"
printf '%s' "$two_by_two_input" | LC_ALL=C.UTF-8 /usr/bin/matrix_inversion >"$scratch/output"
cmp "$scratch/expected" "$scratch/output" || fail "the installed program wrote another dialogue"

echo "== manual pages"
[ "$(man -w matrix_inversion)" = /usr/share/man/man1/matrix_inversion.1.gz ] ||
    fail "man does not find the English page"
# man chooses a translation by the language of the messages' locale.
localedef -i ru_RU -f UTF-8 "$scratch/ru_RU.UTF-8"
[ "$(LOCPATH=$scratch LC_ALL=ru_RU.UTF-8 man -w matrix_inversion)" = \
    /usr/share/man/ru/man1/matrix_inversion.1.gz ] || fail "man does not find the Russian page"
[ "$(man -L ru -w matrix_inversion)" = /usr/share/man/ru/man1/matrix_inversion.1.gz ] ||
    fail "man -L ru does not find the Russian page"
LOCPATH=$scratch LC_ALL=ru_RU.UTF-8 MANWIDTH=80 man matrix_inversion 2>&1 | grep -q 'ИМЯ' ||
    fail "the Russian page does not render"

echo "== remove"
dpkg -L matrix-inversion | sort >"$scratch/installed"
apt-get remove --purge -y -q matrix-inversion
while read -r path; do
    case "$path" in
    /usr/bin/* | /usr/share/man/*/* | /usr/share/doc/matrix-inversion*)
        if [ -e "$path" ] && { [ ! -d "$path" ] || [ "$path" = /usr/share/doc/matrix-inversion ]; }; then
            fail "$path is left after the package was removed"
        fi
        ;;
    esac
done <"$scratch/installed"

echo "== tarball"
tarballs=("$packages"/matrix-inversion-*-Linux-*.tar.gz)
[ -f "${tarballs[0]}" ] || fail "no tarball in $packages"
tar -tzf "${tarballs[0]}" | grep -v '/$' | sed 's|^[^/]*/|/usr/|' | sort >"$scratch/tarball"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print substr($6, 2) }' | sort >"$scratch/deb_files"
cmp "$scratch/deb_files" "$scratch/tarball" || fail "the tarball holds other files than the package"

echo "== web zip"
webs=("$packages"/matrix-inversion-*-web.zip)
if [ -f "${webs[0]}" ]; then
    unzip -q "${webs[0]}" -d "$scratch/web"
    site="$scratch/web/$(basename "${webs[0]}" .zip)"
    for file in index.html page.js page.css matrix_inversion.js; do
        [ -f "$site/$file" ] || fail "the web zip has no $file"
    done
    [ "$(du -sb "$site" | cut -f1)" -le $((1 << 20)) ] || fail "the site is larger than 1 MiB"
    grep -q '<html lang="ru">' "$site/index.html" || fail "the page is not marked as Russian"
    # Nothing is fetched from elsewhere: no address but the site's own files.
    ! grep -Eq '(src|href)="(https?:)?//' "$site/index.html" || fail "the page loads files from elsewhere"
else
    echo "no web zip in $packages (it needs Emscripten): not checked"
fi

echo "== Windows zip"
zips=("$packages"/matrix-inversion-*-win32.zip)
if [ ! -f "${zips[0]}" ]; then
    echo "no Windows zip in $packages (it needs MinGW-w64): not checked"
    exit 0
fi
unzip -q "${zips[0]}" -d "$scratch/zip"
folder=$(basename "${zips[0]}" .zip)
readme="$scratch/zip/$folder/README.txt"
[ "$(head -c 3 "$readme" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "README.txt has no byte-order mark"
[ "$(grep -c $'\r$' "$readme")" = "$(wc -l <"$readme")" ] || fail "README.txt lines do not end with CR LF"
export WINEPREFIX="$scratch/wine" WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
wineboot -i >/dev/null 2>&1 </dev/null
printf '%s' "$two_by_two_input" |
    LC_ALL=C.UTF-8 wine "$scratch/zip/$folder/matrix_inversion.exe" >"$scratch/windows_output"
wineserver -k || true
sed 's/$/\r/' "$scratch/expected" | head -c -1 >"$scratch/windows_expected"
cmp "$scratch/windows_expected" "$scratch/windows_output" ||
    fail "the program from the zip wrote another dialogue"
echo "the packages are sound"
