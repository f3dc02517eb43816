#!/usr/bin/env bash
# The README's examples run as written on the demo dictionary: each "$ ..."
# line of a code block that runs build/bin/slovar-query or
# build/bin/slovar-import (at its start or after a pipe) is run from a
# folder that holds build/bin, with a home folder of
# its own (so ~/thesaurus is a scratch folder), and its output must be the
# lines the README shows under it (those before a "..." line when it shows
# one).
#
#   check_readme_examples.sh README BUILD_DIR
set -u
readme=$1 build=$2
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$build" "$work/build"
export XDG_CACHE_HOME="$work/cache"
export HOME="$work"

command="" expected="" partial=0 inblock=0
check() {
  [ -n "$command" ] || return
  local got
  got=$(cd "$work" && bash -c "$command" 2>&1)
  local status=$?
  if [ $status -ne 0 ]; then
    echo "FAIL: [$command] exits with $status: $got"
    failures=$((failures + 1))
  elif [ -n "$expected" ]; then
    local want=${expected%$'\n'}
    if [ $partial -eq 1 ]; then
      got=$(head -n "$(printf '%s\n' "$want" | wc -l)" <<<"$got")
    fi
    if [ "$got" != "$want" ]; then
      echo "FAIL: [$command]"
      diff <(printf '%s\n' "$want") <(printf '%s\n' "$got") | head -20
      failures=$((failures + 1))
    fi
  fi
  command="" expected="" partial=0
}

while IFS= read -r line; do
  if [[ $line == '```'* ]]; then
    check
    inblock=$((1 - inblock))
    continue
  fi
  [ $inblock -eq 1 ] || continue
  if [[ $line == '$ '* && ($line == *'build/bin/slovar-query '* || $line == *'build/bin/slovar-import '*) ]]; then
    check
    command=${line#\$ }
  elif [ -n "$command" ]; then
    if [[ $line == '...' ]]; then
      partial=1
    elif [[ $line == '$ '* ]]; then
      check
    elif [ $partial -eq 0 ]; then
      expected+="$line"$'\n'
    fi
  fi
done <"$readme"
check

[ $failures -eq 0 ] && echo "the README's slovar-query examples run as written"
exit $((failures > 0))
