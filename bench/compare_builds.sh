#!/usr/bin/env bash
# Compares two builds of the engine, the old and the new one run in turn:
#   1. "bench" (the built-in search benchmark): both builds must print the
#      same node counts in every round; then the whole-process times of each,
#      their medians, the ratio of the medians (new / old) and the median of
#      the rounds' own ratios;
#   2. callgrind's instruction count of "bench 6" for each build and their
#      ratio (exact, unlike the times; needs valgrind);
#   3. "perft 6" of each build against stockfish's "go perft 6", each build
#      in turn with stockfish (needs stockfish).
# A missing valgrind or stockfish is reported and its figure skipped; the
# script installs nothing.
#
#   bench/compare_builds.sh OLD_BINARY NEW_BINARY
#   ROUNDS=5 BENCH_DEPTH=8 CALLGRIND_DEPTH=6 PERFT_DEPTH=6 bench/compare_builds.sh old/ombrix build/ombrix
#   (BENCH_DEPTH empty: the bench's own default depth; REFERENCE=/path picks another perft engine)
set -euo pipefail
here=$(dirname "$0")
source "$here/timing.sh"

if [[ $# -ne 2 ]]; then
  echo "usage: $0 OLD_BINARY NEW_BINARY" >&2
  exit 2
fi
old=$1 new=$2
for binary in "$old" "$new"; do
  if [[ ! -x $binary ]]; then
    echo "no executable engine at $binary" >&2
    exit 2
  fi
done
rounds=${ROUNDS:-5}
bench_depth=${BENCH_DEPTH:-}
callgrind_depth=${CALLGRIND_DEPTH:-6}
perft_depth=${PERFT_DEPTH:-6}
reference=${REFERENCE:-$(command -v stockfish || echo /usr/games/stockfish)}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "old: $old"
echo "new: $new"
echo "before: $(machine_load)"

# --- 1. bench time -----------------------------------------------------------
echo
echo "== bench ${bench_depth:-(default depth)}: $rounds rounds, old and new in turn"
# shellcheck disable=SC2086  # an empty depth is no argument
run_bench() { "$1" bench $bench_depth; }
walls_old=() walls_new=() cpus_old=() cpus_new=() ratios=()
for ((i = 1; i <= rounds; ++i)); do
  read -r wo co so < <(run_timed "$work/bench_old" run_bench "$old")
  read -r wn cn sn < <(run_timed "$work/bench_new" run_bench "$new")
  for name in 'Nodes searched' 'Total nodes'; do
    a=$(field "$name" "$work/bench_old") b=$(field "$name" "$work/bench_new")
    if [[ $so != 0 || $sn != 0 || -z $a || $a != "$b" ]]; then
      echo "bench node counts differ or a run failed: $name old '$a' (exit $so), new '$b' (exit $sn)" >&2
      exit 1
    fi
  done
  walls_old+=("$wo") walls_new+=("$wn") cpus_old+=("$co") cpus_new+=("$cn")
  ratios+=("$(ratio "$wn" "$wo")")
  printf 'round %d: old %.3f s (cpu %.3f)   new %.3f s (cpu %.3f)   new/old %s\n' \
    "$i" "$wo" "$co" "$wn" "$cn" "${ratios[-1]}"
done
echo "node counts (the same for both): Nodes searched $(field 'Nodes searched' "$work/bench_new")," \
  "Total nodes $(field 'Total nodes' "$work/bench_new")"
mo=$(median "${walls_old[@]}") mn=$(median "${walls_new[@]}")
printf 'median wall: old %.3f s, new %.3f s, ratio of medians %s, median of the rounds'"'"' ratios %s\n' \
  "$mo" "$mn" "$(ratio "$mn" "$mo")" "$(median "${ratios[@]}")"
co=$(median "${cpus_old[@]}") cn=$(median "${cpus_new[@]}")
printf 'median cpu:  old %.3f s, new %.3f s, ratio of medians %s\n' "$co" "$cn" "$(ratio "$cn" "$co")"

# --- 2. callgrind instruction counts --------------------------------------------
echo
echo "== callgrind instructions of bench $callgrind_depth"
if command -v valgrind >/dev/null; then
  # The counts do not depend on the load, so both builds run at once.
  for side in old new; do
    binary=$old
    [[ $side == new ]] && binary=$new
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$binary" bench "$callgrind_depth" \
      >"$work/cg_$side.out" 2>"$work/cg_$side.log" &
  done
  wait
  io=$(sed -n 's/.*Collected : //p' "$work/cg_old.log")
  in=$(sed -n 's/.*Collected : //p' "$work/cg_new.log")
  if [[ -z $io || -z $in ]]; then
    echo "callgrind gave no count (see valgrind's messages):" >&2
    tail -n 5 "$work/cg_old.log" "$work/cg_new.log" >&2
    exit 1
  fi
  a=$(field 'Nodes searched' "$work/cg_old.out") b=$(field 'Nodes searched' "$work/cg_new.out")
  if [[ $a != "$b" ]]; then
    echo "bench $callgrind_depth node counts differ: old '$a', new '$b'" >&2
    exit 1
  fi
  printf 'old %s instructions, new %s instructions, new/old %s   (Nodes searched %s)\n' \
    "$io" "$in" "$(ratio "$in" "$io")" "$a"
else
  echo "valgrind not found (apt-get install valgrind): instruction counts skipped"
fi

# --- 3. perft against stockfish -------------------------------------------------
echo
echo "== perft $perft_depth against $reference: $rounds rounds, each build in turn with it"
if [[ -x $reference ]]; then
  run_reference() { printf 'position startpos\ngo perft %s\nquit\n' "$perft_depth" | "$reference"; }
  for side in old new; do
    binary=$old
    [[ $side == new ]] && binary=$new
    walls_e=() walls_r=() ratios=()
    for ((i = 1; i <= rounds; ++i)); do
      read -r we _ se < <(run_timed "$work/perft" "$binary" perft "$perft_depth")
      read -r wr _ sr < <(run_timed "$work/reference" run_reference)
      a=$(field 'Nodes searched' "$work/perft") b=$(field 'Nodes searched' "$work/reference")
      if [[ $se != 0 || $sr != 0 || -z $a || $a != "$b" ]]; then
        echo "perft node counts differ or a run failed: $side '$a' (exit $se), reference '$b' (exit $sr)" >&2
        exit 1
      fi
      walls_e+=("$we") walls_r+=("$wr") ratios+=("$(ratio "$we" "$wr")")
    done
    me=$(median "${walls_e[@]}") mr=$(median "${walls_r[@]}")
    printf '%s: perft %.3f s, reference %.3f s (medians of %d), ratio of medians %s, median of the rounds'"'"' ratios %s   (%s nodes)\n' \
      "$side" "$me" "$mr" "$rounds" "$(ratio "$me" "$mr")" "$(median "${ratios[@]}")" "$a"
  done
else
  echo "$reference not found (apt-get install stockfish): perft comparison skipped"
fi

echo
echo "after: $(machine_load)"
