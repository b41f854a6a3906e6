#!/usr/bin/env bash
# The gateway's systemd unit: systemd-analyze verify finds nothing to say
# about it (with its program stood in for by an executable that exists, and
# its manual page on the MANPATH), and it keeps the settings that confine the
# service.
set -euo pipefail
unit=$1
manpage=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() {
  echo "FAIL: $*"
  status=1
}

# Each setting the service must keep, exactly as written.
required=(
  "DynamicUser=yes"
  "SupplementaryGroups=dialout"
  "ProtectSystem=strict"
  "ProtectHome=yes"
  "NoNewPrivileges=yes"
  "PrivateTmp=yes"
  "RestrictAddressFamilies=AF_INET AF_INET6 AF_UNIX"
  "CapabilityBoundingSet="
  "UMask=0077"
  "DevicePolicy=closed"
  "SystemCallFilter=@system-service"
)
for line in "${required[@]}"; do
  grep -qxF -- "$line" "$unit" || fail "the unit lacks the line: $line"
done
grep -qE '^LoadCredential=gateway:/.*/tarvo/gateway/credentials$' "$unit" ||
  fail "the unit does not load its credentials from the credentials folder"
grep -qE '^ExecStart=/.*/tarvo-gateway --config ' "$unit" || fail "ExecStart does not start tarvo-gateway with --config"
grep -qE '^ExecStartPre=/.*/tarvo-gateway --config .* --check-config$' "$unit" ||
  fail "ExecStartPre does not check the configuration first"
if grep -qE '^(Environment|EnvironmentFile)=' "$unit"; then fail "secrets belong in credentials, not the environment"; fi

if command -v systemd-analyze >/dev/null; then
  mkdir -p "$work/unit" "$work/man/man8"
  cp "$manpage" "$work/man/man8/"
  sed -E "s#^(ExecStart(Pre)?=)[^ ]+#\1$(command -v true)#" "$unit" >"$work/unit/tarvo-gateway.service"
  if ! out=$(MANPATH="$work/man" SYSTEMD_LOG_LEVEL=notice systemd-analyze verify "$work/unit/tarvo-gateway.service" 2>&1); then
    fail "systemd-analyze verify failed: $out"
  elif [ -n "$out" ]; then
    fail "systemd-analyze verify complains: $out"
  fi
else
  echo "systemd-analyze is not installed; only the settings were checked"
fi
exit $status
