# Shared by the stress cases, sourced after the end-to-end libraries: a
# seeded random source, the program's whole process tree (found by a tag in
# its environment, which the engine's helpers inherit even after they lose
# their parent), its memory, and one figure line per case.
STRESS_SEED=${STRESS_SEED:-$(date +%s)}
RANDOM=$STRESS_SEED
echo "seed: $STRESS_SEED (STRESS_SEED=$STRESS_SEED reproduces this run)"

# A tag only the program started by this run carries in its environment.
STRESS_TAG="daixi-stress-$$-$STRESS_SEED"

# Starts the program with the tag, its output in APP_LOG; sets APP_PID.
launch_app() {
  : >"$APP_LOG"
  DAIXI_STRESS_TAG=$STRESS_TAG "$BINARY" >"$APP_LOG" 2>&1 &
  APP_PID=$!
}

# Process ids whose environment carries this run's tag.
tree_pids() {
  local f
  for f in /proc/[0-9]*/environ; do
    grep -qasF "DAIXI_STRESS_TAG=$STRESS_TAG" "$f" 2>/dev/null && { f=${f#/proc/}; echo "${f%/environ}"; }
  done
  return 0
}

# Names of the tagged processes with the engine's process type: "pid type".
tree_listing() {
  local p
  for p in $(tree_pids); do
    [ "$p" = "$$" ] && continue
    echo "$p $(tr '\0' ' ' <"/proc/$p/cmdline" 2>/dev/null | grep -o -- '--type=[a-z-]*' | head -1 || true)"
  done
}

# "pid:start-time" of each process of the tree: a process that has ended but
# was never reaped loses its environment, so what is left behind afterwards
# is found from this list, and a reused process id is told apart by its start.
tree_snapshot() { # [pid...] (default: the whole tagged tree)
  local p
  for p in ${*:-$(tree_pids)}; do echo "$p:$(process_start "$p")"; done
}
process_start() { sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | awk '{print $20}'; }
# Of a snapshot, the processes still there (zombies too): "pid(state)".
still_there() {
  local entry p stat
  for entry in "$@"; do
    p=${entry%%:*}
    stat=$(sed 's/.*) //' "/proc/$p/stat" 2>/dev/null || true)
    [ -n "$stat" ] && [ "$(echo "$stat" | awk '{print $20}')" = "${entry#*:}" ] &&
      echo "$p(${stat%% *})"
  done
  return 0
}

# PSS of the program's process tree in KiB. PSS (and private memory) count
# library pages by how many other processes map them, so on a machine running
# other programs on the same libraries they move with those programs;
# anonymous memory (heaps, stacks, buffers) does not.
tree_pss_kib() { tree_smaps_sum '/^Pss:/{s+=$2}'; }
tree_anon_kib() { tree_smaps_sum '/^Anonymous:/{s+=$2}'; }
# The median of five readings 0.3 s apart (the engine's buffers come and go).
median_of_5() { local i; for i in 1 2 3 4 5; do "$@"; sleep 0.3; done | sort -n | sed -n 3p; }
tree_smaps_sum() {
  local p total=0 v
  for p in $(tree_pids); do
    [ "$p" = "$$" ] && continue
    v=$(awk "$1"' END {print s+0}' "/proc/$p/smaps_rollup" 2>/dev/null || true)
    total=$((total + ${v:-0}))
  done
  echo "$total"
}

# Waits until a command prints something other than empty or 0; returns 1
# after the given seconds instead of failing the case.
wait_quiet() { # seconds, command...
  local seconds=$1 out; shift
  for _ in $(seq $((seconds * 10))); do
    out=$("$@" 2>/dev/null || true)
    [ -n "$out" ] && [ "$out" != 0 ] && return 0
    sleep 0.1
  done
  return 1
}

# PSS of each process of the tree: "type:MiB" (the program itself: "main").
tree_pss_detail() {
  local p kind v
  for p in $(tree_pids); do
    [ "$p" = "$$" ] && continue
    kind=$(tr '\0' ' ' <"/proc/$p/cmdline" 2>/dev/null | grep -o -- '--type=[a-z-]*' | head -1 | sed 's/--type=//' || true)
    v=$(awk '/^Pss:/{print $2}' "/proc/$p/smaps_rollup" 2>/dev/null || true)
    printf '%s:%s ' "${kind:-main}" $(( ${v:-0} / 1024 ))
  done
  echo
}

# A random integer in [0, n) in REPLY (no subshell: it would not advance the
# seeded sequence).
rand_below() { REPLY=$(( (RANDOM * 32768 + RANDOM) % $1 )); }

# One figure of the case: name, value, the bar, and whether it is met.
FIGURES_FAILED=0
figure() { # name, value, bar, met (1/0)
  local verdict=met
  [ "$4" = 1 ] || { verdict=MISSED; FIGURES_FAILED=$((FIGURES_FAILED + 1)); }
  printf 'FIGURE | %s | %s | bar: %s | %s\n' "$1" "$2" "$3" "$verdict"
}
finish_figures() { [ "$FIGURES_FAILED" = 0 ] || { echo "$FIGURES_FAILED figure(s) missed their bar"; exit 1; }; }

# Short (CI) or long count: short_or_long SHORT LONG.
STRESS_MODE=${STRESS_MODE:-long}
count() { [ "$STRESS_MODE" = short ] && echo "$1" || echo "$2"; }
