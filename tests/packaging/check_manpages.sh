#!/usr/bin/env bash
# The manual page and --help of each program name the same options, and the
# manual page names the commands or formats that --help lists.
#
#   check_manpages.sh PAGE PROGRAM "WORD ..." [PAGE PROGRAM "WORD ..." ...]
set -u

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
options() { grep -oE -- '--[a-z][a-z-]*' | sort -u; }

while [ $# -ge 3 ]; do
  page=$1 program=$2 words=$3
  shift 3
  name=$(basename "$program")
  help=$("$program" --help 2>&1)
  status=$?
  if [ $status -ne 0 ] || [ -z "$help" ]; then
    fail "$name --help: status $status, output: ${help:0:200}"
    continue
  fi
  # The page as text: roff's escaped hyphens and quotes made plain.
  text=$(sed -e 's/\\-/-/g' -e 's/\\(dq/"/g' "$page")
  only_help=$(comm -23 <(options <<<"$help") <(options <<<"$text"))
  only_page=$(comm -13 <(options <<<"$help") <(options <<<"$text"))
  [ -z "$only_help" ] || fail "$name: only --help names" $only_help
  [ -z "$only_page" ] || fail "$name: only the manual page names" $only_page
  for word in $words; do
    grep -qw -- "$word" <<<"$help" || fail "$name --help does not name $word"
    grep -qw -- "$word" <<<"$text" || fail "$name's manual page does not name $word"
  done
done

[ $failures -eq 0 ] && echo "manual pages agree with --help"
exit $((failures > 0))
