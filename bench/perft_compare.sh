#!/usr/bin/env bash
# Times "ombrix perft DEPTH" against another engine's "go perft DEPTH"
# (stockfish by default), the two run in turn, and prints every round, the
# medians, the best times and the ratios (ombrix / reference): the ratio of
# the medians and the median of the rounds' own ratios. Both node counts must
# agree in every round. Times are whole processes, start-up included.
#
#   bench/perft_compare.sh [path/to/ombrix]        (default: build/ombrix)
#   DEPTH=6 ROUNDS=5 bench/perft_compare.sh
#   FULL=1 bench/perft_compare.sh                  (time "ombrix perft --full")
#   FEN='r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -' bench/perft_compare.sh
#   REFERENCE=/path/to/engine bench/perft_compare.sh
set -euo pipefail
source "$(dirname "$0")/timing.sh"

ombrix=${1:-build/ombrix}
depth=${DEPTH:-6}
rounds=${ROUNDS:-5}
fen=${FEN:-}
reference=${REFERENCE:-$(command -v stockfish || echo /usr/games/stockfish)}
mode=()
[[ ${FULL:-0} == 1 ]] && mode=(--full)

if [[ ! -x $ombrix ]]; then
  echo "no ombrix binary at $ombrix" >&2
  exit 1
fi
if [[ ! -x $reference ]]; then
  echo "$reference not found (apt-get install -y stockfish)" >&2
  exit 1
fi

run_ombrix() {
  if [[ -n $fen ]]; then
    # The FEN's words become separate arguments, as the command expects.
    # shellcheck disable=SC2086
    "$ombrix" perft "${mode[@]}" "$depth" $fen
  else
    "$ombrix" perft "${mode[@]}" "$depth"
  fi
}

run_reference() {
  # "quit" waits for the running count to finish.
  local position="startpos"
  [[ -n $fen ]] && position="fen $fen"
  printf 'position %s\ngo perft %s\nquit\n' "$position" "$depth" | "$reference"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "before: $(machine_load)"
echo "ombrix:    $ombrix perft ${mode[*]:+${mode[*]} }$depth ${fen:-(start position)}"
echo "reference: $reference, go perft $depth"
walls_o=() walls_r=() cpus_o=() cpus_r=() ratios=()
for ((i = 1; i <= rounds; ++i)); do
  read -r wo co so < <(run_timed "$work/ombrix" run_ombrix)
  read -r wr cr sr < <(run_timed "$work/reference" run_reference)
  nodes_o=$(field 'Nodes searched' "$work/ombrix")
  nodes_r=$(field 'Nodes searched' "$work/reference")
  if [[ $so != 0 || $sr != 0 || -z $nodes_o || $nodes_o != "$nodes_r" ]]; then
    echo "round $i: node counts differ or a run failed: ombrix '$nodes_o' (exit $so), reference '$nodes_r' (exit $sr)" >&2
    exit 1
  fi
  walls_o+=("$wo") walls_r+=("$wr") cpus_o+=("$co") cpus_r+=("$cr")
  ratios+=("$(ratio "$wo" "$wr")")
  printf 'round %d: ombrix %.3f s (cpu %.3f)   reference %.3f s (cpu %.3f)   ratio %s   (%s nodes)\n' \
    "$i" "$wo" "$co" "$wr" "$cr" "${ratios[-1]}" "$nodes_o"
done
mo=$(median "${walls_o[@]}") mr=$(median "${walls_r[@]}")
bo=$(printf '%s\n' "${walls_o[@]}" | sort -g | head -n 1)
br=$(printf '%s\n' "${walls_r[@]}" | sort -g | head -n 1)
printf 'median wall: ombrix %.3f s, reference %.3f s, ratio of medians %s, median of the rounds'"'"' ratios %s\n' \
  "$mo" "$mr" "$(ratio "$mo" "$mr")" "$(median "${ratios[@]}")"
printf 'median cpu:  ombrix %.3f s, reference %.3f s, ratio %s\n' \
  "$(median "${cpus_o[@]}")" "$(median "${cpus_r[@]}")" "$(ratio "$(median "${cpus_o[@]}")" "$(median "${cpus_r[@]}")")"
printf 'best wall:   ombrix %.3f s, reference %.3f s, ratio %s\n' "$bo" "$br" "$(ratio "$bo" "$br")"
echo "after: $(machine_load)"
