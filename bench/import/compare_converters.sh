#!/bin/bash
# slovar-import beside the converters of other dictionary tools, as whole
# processes on the same sources: tabfile (stardict-tools, which writes an
# uncompressed .dict) and dictfmt (dictd) on the 50,000-entry TSV that
# import_bench writes, and slovar-import alone on the French Littré of
# stardict-xmlittre (unpacked), which neither of the others reads. CPU time
# (user + system) and peak memory (maximum resident set) from /usr/bin/time,
# the runs of each source paired, the best of RUNS kept.
#
#   bench/import/compare_converters.sh BUILD_DIR [RUNS]
#
# A converter that is not installed is skipped; these packages are for
# measuring only and the build never needs them.
set -euo pipefail

build=${1:?usage: compare_converters.sh BUILD_DIR [RUNS]}
runs=${2:-3}
import="$build/bin/slovar-import"
bench="$build/bin/import_bench"
tabfile=/usr/lib/stardict-tools/tabfile
littre_dz=/usr/share/stardict/dic/XMLittre.dict.dz
[ -x "$import" ] || { echo "no $import: build slovar-import first" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (package time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# "cpu_seconds peak_kib" of one run of the command.
measure() {
    /usr/bin/time -f "%U %S %M" -o "$work/time" "$@" >/dev/null 2>"$work/err" || {
        echo "failed: $*" >&2
        cat "$work/err" >&2
        return 1
    }
    awk '{ printf "%.2f %d\n", $1 + $2, $3 }' "$work/time"
}

# Runs each named command of a source RUNS times, in turn, and prints the
# best CPU time and peak memory of each.
compare() {
    local source=$1
    shift
    declare -A cpu=() mem=()
    for ((r = 0; r < runs; r++)); do
        for name in "$@"; do
            rm -rf "$work/out"
            mkdir -p "$work/out"
            read -r c m < <(run_"$name" "$source")
            if [ -z "${cpu[$name]:-}" ] || awk -v a="$c" -v b="${cpu[$name]}" 'BEGIN { exit !(a < b) }'; then
                cpu[$name]=$c
            fi
            if [ -z "${mem[$name]:-}" ] || [ "$m" -lt "${mem[$name]}" ]; then
                mem[$name]=$m
            fi
        done
    done
    for name in "$@"; do
        printf '%-40s %-28s %8s s %8d MiB\n' "$(basename "$source")" "$name" "${cpu[$name]}" $((mem[$name] / 1024))
    done
}

# With the word forms and the full-text index, which the others do not make;
# import_bench's BM_ImportTsv times the import without them.
run_slovar_import() { measure "$import" --quiet --force "$1" "$work/out/dict"; }
run_tabfile() {
    cp "$1" "$work/out/d.txt"
    measure "$tabfile" "$work/out/d.txt"
}
run_dictfmt() {
    # dictfmt reads ":headword:article" (-j); the article's \n made line breaks first.
    measure dictfmt -j --without-time -s bench "$work/out/d" <"$1.colons"
}

tsv="$work/words.tsv"
if [ -x "$bench" ]; then
    "$bench" --write-tsv "$tsv"
else
    echo "no $bench: build import_bench for the TSV" >&2
    exit 1
fi
awk -F'\t' '{ gsub(/\\n/, "\n", $2); print ":" $1 ":" $2 }' "$tsv" >"$tsv.colons"
converters=(slovar_import)
[ -x "$tabfile" ] && converters+=(tabfile) || echo "tabfile not installed (stardict-tools): skipped" >&2
command -v dictfmt >/dev/null && converters+=(dictfmt) || echo "dictfmt not installed: skipped" >&2

printf '%-40s %-28s %10s %12s\n' source converter "cpu" "peak memory"
compare "$tsv" "${converters[@]}"
if [ -f "$littre_dz" ]; then
    mkdir -p "$work/littre"
    cp /usr/share/stardict/dic/XMLittre.idx /usr/share/stardict/dic/XMLittre.ifo "$work/littre/"
    gzip -dc "$littre_dz" >"$work/littre/XMLittre.dict"
    compare "$work/littre/XMLittre.ifo" slovar_import
else
    echo "stardict-xmlittre not installed: the Littré skipped" >&2
fi
[ -x "$bench" ] && "$bench" --benchmark_filter=BM_ImportTsv --benchmark_repetitions="$runs" \
    --benchmark_report_aggregates_only=true 2>/dev/null | grep -E "BM_ImportTsv_(mean|median)" || true
