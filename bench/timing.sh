# Helpers shared by the timing scripts of bench/ (sourced, not run). Times are
# taken with bash's own "time" keyword, so nothing beyond bash, awk and sort
# is needed.

# The load averages and the processor count, for the record.
machine_load() {
  printf 'load average %s (1, 5, 15 min), %s processors\n' "$(cut -d' ' -f1-3 /proc/loadavg)" "$(nproc)"
}

# run_timed OUT COMMAND [ARG...]: runs the command (a function is fine) with
# its standard output and error in the file OUT, and prints "WALL CPU STATUS"
# in seconds (CPU = user + system of the command and its children).
run_timed() {
  local out=$1
  shift
  local TIMEFORMAT='%R %U %S' times status
  times=$({ time "$@" >"$out" 2>&1 </dev/null; } 2>&1) && status=0 || status=$?
  # A failing command still prints its times first; keep the last line.
  awk -v status="$status" 'END { printf "%.3f %.3f %d\n", $1, $2 + $3, status }' <<<"$times"
}

# median NUMBER...: the middle value (the mean of the two middle ones for an
# even count).
median() {
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) printf "%.3f\n", v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# ratio A B: A / B to three decimals ("n/a" when B is 0).
ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN { if (b == 0) print "n/a"; else printf "%.3f\n", a / b }'
}

# The value of a "Name: value" line of a file, empty when there is none.
field() {
  sed -n "s/^$1: //p" "$2" | tail -n 1
}
