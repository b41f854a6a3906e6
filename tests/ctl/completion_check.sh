#!/usr/bin/env bash
# The bash completion of tarvo-ctl: what it offers after each command line.
set -u
source "$1"
status=0
# words (the last is the one being completed) | the completions expected, sorted
cases=(
  "pre|preset presets"
  "--json sch|schedule"
  "preset s|save save-as select"
  "--target tcp://1.2.3.4 --password-stdin preset re|rename"
  "schedule |add list load remove save"
  "system l|load"
  "time |set"
  "--only s|schedule system"
  "--conf|--confirm"
)
for entry in "${cases[@]}"; do
  words=${entry%%|*}
  expected=${entry#*|}
  read -r -a COMP_WORDS <<<"tarvo-ctl $words"
  [[ $words == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _tarvo_ctl
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//')
  if [[ $got != "$expected" ]]; then
    echo "tarvo-ctl $words: offered '$got', expected '$expected'"
    status=1
  fi
done
exit $status
