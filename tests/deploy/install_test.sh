#!/usr/bin/env bash
# The install rules of the server installation: installed into an empty
# folder, the unit, the example configuration, the manual page, the alert
# rules, tarvo-gateway-passwd and the credentials folder (its owner's only)
# are where the unit and the manual page say. Arguments: the build folder,
# then the programs it must install (as prefix-relative paths).
set -euo pipefail
build=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
DESTDIR="$work" cmake --install "$build" >/dev/null
status=0
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
unit=$(find "$work" -path '*/systemd/system/tarvo-gateway.service')
[ -n "$unit" ] || { echo "FAIL: no tarvo-gateway.service installed"; exit 1; }
for wanted in man/man8/tarvo-gateway.8 man/man8/tarvo-gateway-passwd.8 tarvo-gateway/prometheus/alerts.yml gateway/gateway.conf.example "$@"; do
  [ -n "$(find "$work" -path "*/$wanted")" ] || { echo "FAIL: $wanted is not installed"; status=1; }
done
credentials=$(sed -n 's/^LoadCredential=gateway://p' "$unit")
if [ ! -d "$work$credentials" ]; then
  echo "FAIL: the unit's credentials folder $credentials is not installed"
  status=1
elif [ "$(stat -c %a "$work$credentials")" != 700 ]; then
  echo "FAIL: $credentials has mode $(stat -c %a "$work$credentials"), not 700"
  status=1
fi
program=$(sed -n 's/^ExecStart=\([^ ]*\).*/\1/p' "$unit")
[ "$program" = "$prefix/bin/tarvo-gateway" ] || { echo "FAIL: ExecStart runs $program"; status=1; }
exit $status
