#!/bin/bash
# slovar-import beside the converters of other dictionary tools, as whole
# processes on the same sources:
#   tabfile (stardict-tools) run with no dictzip on its PATH, so that it writes
#     its .dict uncompressed and only its own work is measured;
#   dictfmt (dictd) on the same entries as ":headword:article" (-j), UTF-8;
#   slovar-import with its extras (word forms and full-text index), as the
#     command runs, and without them (import_bench --import), like with like.
# Sources: import_bench's 50,000-entry TSV, the French Littré of
# stardict-xmlittre unpacked (slovar-import reads the StarDict files; the
# others its entries dumped as TSV, markup kept as text; the row littre_tsv
# has slovar-import read that dump too), and, with --large,
# a synthetic plain TSV of about 150 MB. Every converter runs RUNS times, the
# runs of a source paired (each round runs each converter once); the table
# gives the median CPU time (user + system) and median peak memory (maximum
# resident set) from /usr/bin/time -v, and each against tabfile's. The memory
# budget of slovar-import is 1.5 x the unpacked source + 50 MB.
#
#   bench/import/compare_converters.sh [--large] BUILD_DIR [RUNS]
#
# A converter that is not installed is skipped; these packages are for
# measuring only and the build never needs them.
set -euo pipefail

large=0
if [ "${1:-}" = --large ]; then
    large=1
    shift
fi
build=${1:?usage: compare_converters.sh [--large] BUILD_DIR [RUNS]}
runs=${2:-5}
bin="$build/bin"
[ -x "$bin/slovar-import" ] || bin="$build"
import="$bin/slovar-import"
bench="$bin/import_bench"
tabfile=/usr/lib/stardict-tools/tabfile
littre_dir=/usr/share/stardict/dic
[ -x "$import" ] || { echo "no slovar-import in $build: build it first" >&2; exit 1; }
[ -x "$bench" ] || { echo "no import_bench in $build: build it first (it writes the TSV)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (package time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# tabfile compresses its .dict by system("dictzip ..."); with none on its
# PATH that step fails at once and the .dict stays as written.
mkdir "$work/nodictzip"

# "cpu_seconds peak_kib" of one run of the command.
measure() {
    if ! /usr/bin/time -v -o "$work/time" "$@" >/dev/null 2>"$work/err"; then
        echo "failed: $*" >&2
        cat "$work/err" >&2
        return 1
    fi
    awk -F': ' '
        /User time/ { user = $2 }
        /System time/ { sys = $2 }
        /Maximum resident set size/ { peak = $2 }
        END { printf "%.2f %d\n", user + sys, peak }' "$work/time"
}

# The converters, each run on a source name (its files are in $work).
run_slovar_import_bare() { measure "$bench" --import "$(slovar_source "$1")" "$work/out/dict"; }
run_slovar_import_extras() { measure "$import" --quiet --force --split "$(slovar_source "$1")" "$work/out/dict"; }
# The peers' output is checked before their figures are printed: the caller
# reads the figures and clears the output folder for the next run.
run_tabfile() {
    cp "$work/$1.tsv" "$work/out/d.txt"
    local figures
    figures=$(measure env PATH="$work/nodictzip" "$tabfile" "$work/out/d.txt")
    [ -s "$work/out/d.dict" ] && [ -s "$work/out/d.idx" ] || { echo "tabfile wrote no dictionary" >&2; return 1; }
    echo "$figures"
}
run_dictfmt() {
    local figures
    figures=$(measure dictfmt --utf8 --quiet -j --without-time -s bench "$work/out/d" <"$work/$1.colons")
    [ -s "$work/out/d.dict" ] && [ "$(wc -l <"$work/out/d.index")" -gt 1000 ] ||
        { echo "dictfmt wrote no dictionary" >&2; return 1; }
    echo "$figures"
}
# What slovar-import reads of a source: the Littré's StarDict files, else the TSV.
slovar_source() { if [ "$1" = littre ]; then echo "$work/littre/XMLittre.ifo"; else echo "$work/$1.tsv"; fi; }

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else printf "-" }'; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Runs each converter RUNS times on a source, paired, and prints a row each.
compare() {
    local source=$1 bytes=$2
    shift 2
    declare -A cpus=() mems=()
    for ((r = 0; r < runs; r++)); do
        for name in "$@"; do
            rm -rf "$work/out"
            mkdir -p "$work/out"
            read -r c m < <(run_"$name" "$source")
            cpus[$name]+="$c "
            mems[$name]+="$m "
        done
    done
    local base_cpu="" base_mem=""
    if [[ " $* " == *" tabfile "* ]]; then
        base_cpu=$(tr ' ' '\n' <<<"${cpus[tabfile]}" | grep . | median)
        base_mem=$(tr ' ' '\n' <<<"${mems[tabfile]}" | grep . | median)
    fi
    for name in "$@"; do
        local c m
        c=$(tr ' ' '\n' <<<"${cpus[$name]}" | grep . | median)
        m=$(tr ' ' '\n' <<<"${mems[$name]}" | grep . | median)
        local cpu_ratio=- mem_ratio=-
        if [ -n "$base_cpu" ]; then
            cpu_ratio=$(ratio "$c" "$base_cpu")
            mem_ratio=$(ratio "$m" "$base_mem")
        fi
        local budget=-
        [[ $name == slovar_import* ]] && budget=$(awk -v s="$bytes" -v m="$m" \
            'BEGIN { b = 1.5 * s / 1048576 + 50; printf "%d/%d MiB", m / 1024, b }')
        printf '%-10s %-22s %8.2f s %7s %8d MiB %7s  %s\n' "$source" "$name" "$c" "$cpu_ratio" $((m / 1024)) \
            "$mem_ratio" "$budget"
    done
}

# The tabfile dialect of TSV from its colon form's opposite: articles with
# \n, \t and \\ escaped, as both tabfile and slovar-import read them.
colons_of() {
    awk -F'\t' '{ a = $2; for (i = 3; i <= NF; ++i) a = a "\t" $i;
                  gsub(/\\n/, "\n", a); print ":" $1 ":" a }' "$1"
}

converters=(slovar_import_bare slovar_import_extras)
if [ -x "$tabfile" ]; then converters+=(tabfile); else echo "tabfile not installed (stardict-tools): skipped" >&2; fi
if command -v dictfmt >/dev/null; then converters+=(dictfmt); else echo "dictfmt not installed: skipped" >&2; fi

sources=()
"$bench" --write-tsv "$work/tsv50k.tsv"
sources+=(tsv50k)
if [ -f "$littre_dir/XMLittre.dict.dz" ] && command -v python3 >/dev/null; then
    mkdir -p "$work/littre"
    cp "$littre_dir/XMLittre.idx" "$littre_dir/XMLittre.ifo" "$work/littre/"
    gzip -dc "$littre_dir/XMLittre.dict.dz" >"$work/littre/XMLittre.dict"
    # The Littré's entries as TSV for the converters that read no StarDict.
    python3 - "$work/littre/XMLittre" "$work/littre.tsv" <<'EOF'
import struct, sys
base, out = sys.argv[1], sys.argv[2]
idx = open(base + ".idx", "rb").read()
data = open(base + ".dict", "rb").read()
with open(out, "wb") as f:
    pos = 0
    while pos < len(idx):
        end = idx.index(b"\0", pos)
        word = idx[pos:end].replace(b"\t", b" ").replace(b"\n", b" ")
        offset, size = struct.unpack(">II", idx[end + 1:end + 9])
        pos = end + 9
        text = data[offset:offset + size].replace(b"\\", b"\\\\").replace(b"\r", b"")
        text = text.replace(b"\n", b"\\n").replace(b"\t", b"\\t")
        f.write(word + b"\t" + text + b"\n")
EOF
    # slovar-import on the same TSV as tabfile reads: like with like, with no
    # markup to turn into styles.
    ln -s littre.tsv "$work/littre_tsv.tsv"
    sources+=(littre littre_tsv)
else
    echo "stardict-xmlittre (or python3) not installed: the Littré skipped" >&2
fi
if [ "$large" = 1 ]; then
    "$bench" --write-tsv "$work/tsv150m.tsv" 150000 1000
    sources+=(tsv150m)
fi

printf '%-10s %-22s %10s %7s %12s %7s  %s\n' source converter cpu "x tab" "peak memory" "x tab" "slovar budget"
for source in "${sources[@]}"; do
    if [ "$source" = littre_tsv ]; then
        compare "$source" "$(stat -L -c %s "$work/$source.tsv")" slovar_import_bare \
            $([[ " ${converters[*]} " == *" tabfile "* ]] && echo tabfile)
        continue
    fi
    [ -f "$work/$source.tsv" ] && colons_of "$work/$source.tsv" >"$work/$source.colons"
    if [ "$source" = littre ]; then
        bytes=$(($(stat -c %s "$work/littre/XMLittre.dict") + $(stat -c %s "$work/littre/XMLittre.idx")))
    else
        bytes=$(stat -c %s "$work/$source.tsv")
    fi
    compare "$source" "$bytes" "${converters[@]}"
done
"$bench" --benchmark_filter=BM_ImportTsv --benchmark_repetitions="$runs" \
    --benchmark_report_aggregates_only=true 2>/dev/null | grep -E "BM_ImportTsv_(mean|median)" || true
