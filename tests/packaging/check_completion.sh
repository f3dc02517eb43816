#!/usr/bin/env bash
# Runs the bash completion of slovar, slovar-query and slovar-import on a
# table of command lines in a small fixture and compares what each offers.
#
#   check_completion.sh COMPLETIONDIR WORKDIR
set -u

completions=$1 work=$2
if [ ! -f /usr/share/bash-completion/bash_completion ]; then
  echo "FAIL: /usr/share/bash-completion/bash_completion is missing: install the Debian package bash-completion"
  exit 1
fi
source /usr/share/bash-completion/bash_completion
source "$completions/slovar"
source "$completions/slovar-query"
source "$completions/slovar-import"

# A dictionary folder with a program in it, reached through a link on PATH as
# the package installs it, and sources to import.
rm -rf "$work"
mkdir -p "$work/dict/data" "$work/dict/text" "$work/bin" "$work/src" "$work/out"
touch "$work/dict/data/0010.rtf" "$work/dict/data/0011.rtf" "$work/dict/data/0020.rtf"
printf '#!/bin/sh\n' >"$work/dict/slovar-query"
chmod +x "$work/dict/slovar-query"
ln -s ../dict/slovar-query "$work/bin/slovar-query"
touch "$work/src/a.dsl" "$work/src/b.ifo" "$work/src/c.png" "$work/src/d.txt"
# A volume set, as the demo dictionary is: its pages are VOLUME/PAGE.rtf.
mkdir -p "$work/set/1/data" "$work/set/1/text" "$work/set/2/data" "$work/set/2/text"
touch "$work/set/1/data/0010.rtf" "$work/set/2/data/0280.rtf" "$work/set/2/data/0290.rtf"
cd "$work" || exit 1
PATH="$work/bin:$PATH"

# The words of a command line, the last one being completed; prints the
# offers sorted, separated by spaces.
offers() {
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  COMP_LINE="$*"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  local function
  function=$(complete -p "$1" | sed 's/.*-F \([^ ]*\).*/\1/')
  "$function" "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort | paste -sd ' '
}

failures=0
# command line (words separated by "|") => expected offers
while read -r case; do
  line=${case%% =>*} expected=${case#*=>} expected=${expected# }
  IFS='|' read -r -a words <<<"$line"
  [[ $line == *"|" ]] && words+=("")
  got=$(offers "${words[@]}")
  if [ "$got" != "$expected" ]; then
    echo "FAIL: [${line}] offers [$got], expected [$expected]"
    failures=$((failures + 1))
  fi
done <<'CASES'
slovar| => bin dict out set src
slovar|--h => --help
slovar|dict| =>
slovar-query| => cross find lemma open prefix search text
slovar-query|pre => prefix
slovar-query|--d => --dir
slovar-query|--dir|dict|text|001 => 0010.rtf 0011.rtf
slovar-query|--dir=dict|find|002 => 0020.rtf
slovar-query|--dir|dict|find|0010.rtf| =>
slovar-query|find|0010.rtf|word|--w => --whole-word
slovar-query|text|--m => 
slovar-query|text|00 => 0010.rtf 0011.rtf 0020.rtf
slovar-query|--dir|d => dict
slovar-query|--dir|set|text| => 1/ 2/
slovar-query|--dir|set|text|2 => 2/
slovar-query|--dir|set|text|2/ => 2/0280.rtf 2/0290.rtf
slovar-query|--dir=set|find|2/029 => 2/0290.rtf
slovar-query|--dir|set|text|3/ =>
slovar-query|lemma|- => - -- --dir --help
slovar-import|--format|s => stardict
slovar-import|--format=d => dictd dsl
slovar-import|--f => --force --format
slovar-import|src/ => src/a.dsl src/b.ifo src/d.txt
slovar-import|--format|tsv|src/ => src/a.dsl src/b.ifo src/c.png src/d.txt
slovar-import|--quiet|src/a.dsl| => bin dict out set src
CASES

[ $failures -eq 0 ] && echo "completion checked"
exit $((failures > 0))
