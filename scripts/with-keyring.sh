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
# An empty password creates and unlocks the login keyring.
eval "$(printf '' | gnome-keyring-daemon --unlock --components=secrets)" || true
eval "$(gnome-keyring-daemon --start --components=secrets)" || true
"$@"
