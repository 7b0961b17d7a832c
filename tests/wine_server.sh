#!/bin/sh
# Makes the Wine prefix and keeps one wine server for the whole test run
# ("start"), or ends that server ("stop"). WINE, WINESERVER and WINEPREFIX
# come from the environment. The server's streams go nowhere, so that it
# holds no pipe of the test runner open.
set -eu
case "$1" in
start)
    # A server left running by an earlier run is used as it is.
    mkdir -p "$WINEPREFIX"
    "$WINESERVER" -p </dev/null >/dev/null 2>&1 || true
    "$WINE" wineboot -i </dev/null >/dev/null 2>&1
    ;;
stop)
    "$WINESERVER" -k </dev/null >/dev/null 2>&1 || true
    ;;
esac
