#!/bin/sh
# Runs a test program on a private D-Bus session bus with the accessibility bus (at-spi2-core's
# launcher and registry) on it, as a desktop session has them:
#   dbus-run-session -- atspi_session.sh PROGRAM [ARGUMENTS...]
set -eu
/usr/libexec/at-spi-bus-launcher &
launcher=$!
tries=100
until dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; do
    tries=$((tries - 1))
    [ $tries -gt 0 ] || { echo "the accessibility bus did not start" >&2; kill $launcher; exit 1; }
    sleep 0.1
done
status=0
"$@" || status=$?
kill $launcher 2>/dev/null || true
wait $launcher 2>/dev/null || true
exit $status
