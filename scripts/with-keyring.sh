#!/usr/bin/env bash
# Runs a command inside a private D-Bus session with an unlocked gnome-keyring,
# so credential code talks to a real Secret Service and never to the user's own.
set -euo pipefail
if [ "${TARVO_IN_KEYRING_SESSION:-}" != 1 ]; then
  export TARVO_IN_KEYRING_SESSION=1
  exec dbus-run-session -- "$0" "$@"
fi
keyring_home=$(mktemp -d)
trap 'rm -rf "$keyring_home"' EXIT
export XDG_DATA_HOME="$keyring_home/data" XDG_RUNTIME_DIR="$keyring_home/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"; chmod 700 "$XDG_RUNTIME_DIR"
# A throw-away password creates and unlocks the login keyring of this session.
eval "$(printf 'tarvo-test-keyring' | gnome-keyring-daemon --daemonize --unlock --components=secrets)" >/dev/null
export GNOME_KEYRING_CONTROL SSH_AUTH_SOCK 2>/dev/null || true
# The daemon may return before it owns its name on the bus; a question asked
# meanwhile would have the bus start a second, locked daemon.
for _ in $(seq 100); do
  owner=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null || true)
  case "$owner" in *"boolean true"*) break ;; esac
  sleep 0.1
done
"$@"
