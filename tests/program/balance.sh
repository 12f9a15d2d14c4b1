#!/usr/bin/env bash
# The campaign's curve as players of four kinds meet it, measured by
# tools/balance/balance.py over seeds 1 to 5 on every stage:
#  - the skilled player clears every stage on at least 4 seeds of 5, and his clears last
#    20 to 60 s (median; the full run only);
#  - the careless player who holds a drag straight ahead loses every stage after the first;
#  - the greedy player (nearest ring, then nearest monster, never rotating) clears the ten
#    teaching stages on some seeds at least, the skilled one and he clear Stage01 on every
#    seed, and
#    he fails at least half of the stages after the tenth;
#  - the skilled player who never rotates fails at least a third of the stages after the
#    fifteenth: rotation pays.
# A stage is failed when it is cleared on at most 2 seeds of 5 (a majority of losses, not
# one unlucky seed). No run replays frame-exact input, so tuning a stage or drawing one more
# random number moves these figures only when it changes how the stage plays. A failure
# prints the balance table's rows it is about.
set -euo pipefail
corps="$1"
src="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# The sanitizer build (CORPS_BALANCE_QUICK=1, set by scripts/test --sanitize) is there for
# memory faults, not for the curve, and plays ten times slower: it checks the first five
# stages on seeds 1 to 3 only, and only the rules that speak of them.
seeds=5
last=""
if [ -n "${CORPS_BALANCE_QUICK:-}" ]; then
  seeds=3
  last=5
fi

# Only the runs the checks read.
report() {
  local name="$1"
  shift
  python3 "$src/tools/balance/balance.py" --corps "$corps" --assets "$src/assets" --seeds "$seeds" \
    --jobs "${CORPS_JOBS:-4}" --out "$tmp/$name" "$@" > "$tmp/$name.txt" \
    || { cat "$tmp/$name.txt" >&2; echo "balance.sh: the balance report failed" >&2; exit 1; }
}
report skilled --policies skilled --stages "1-$last"
report straight --policies straight --stages "2-$last"
report greedy --policies greedy --stages "1-$last"
[ -z "$last" ] && report norotate --policies skilled-norotate --stages 16-
[ -n "$last" ] && echo '{"rows": []}' > "$tmp/norotate.json" && mkdir -p "$tmp/norotate" && mv "$tmp/norotate.json" "$tmp/norotate/balance.json"

python3 - "$src/tools/balance" "$tmp"/{skilled,straight,greedy,norotate}/balance.json <<'PY'
import json
import sys

sys.path.insert(0, sys.argv[1])
import balance  # noqa: E402

rows = [row for path in sys.argv[2:] for row in json.load(open(path))['rows']]
level = {row['stage']: n for n, row in enumerate((r for r in rows if r['policy'] == 'skilled'), 1)}
full = len(level) >= 30  # the quick run plays the first stages only
failures = []


def failed(row):
    return row['cleared'] * 5 <= row['runs'] * 2  # at most 2 of 5


def share(policy, lo, hi, need, why):
    group = [r for r in rows if r['policy'] == policy and lo <= level[r['stage']] <= hi]
    fails = [r for r in group if failed(r)]
    if len(fails) < need:
        failures.append(('%s fails %d of stages %d-%d, fewer than %d: %s' % (policy, len(fails), lo, hi, need, why),
                         group))


for row in rows:
    n, cleared, runs = level[row['stage']], row['cleared'], row['runs']
    if row['policy'] == 'skilled' and cleared < runs - max(1, runs // 5) and not (n == 1 and cleared == runs):
        failures.append(('skilled clears %s on fewer than 4 seeds of 5' % row['stage'], [row]))
    if row['policy'] == 'skilled' and n == 1 and cleared < runs:
        failures.append(('skilled does not clear %s on every seed' % row['stage'], [row]))
    if full and row['policy'] == 'skilled' and cleared and not 20 <= row['median_clear_seconds'] <= 60:
        failures.append(('a skilled clear of %s does not last 20 to 60 s' % row['stage'], [row]))
    if row['policy'] == 'straight' and cleared > 0:
        failures.append(('walking straight ahead clears a stage after the first', [row]))
    if row['policy'] == 'greedy' and n == 1 and cleared < runs:
        failures.append(('greedy does not clear %s on every seed' % row['stage'], [row]))
    if row['policy'] == 'greedy' and n <= 10 and cleared < 2 * runs // 5:
        failures.append(('greedy clears a teaching stage on fewer than 2 seeds of 5', [row]))
if full:
    share('greedy', 11, 30, 10, 'the stages after the tenth must ask for more than walking to the nearest thing')
    share('skilled-norotate', 16, 30, 5, 'rotation must pay off')
for why, group in failures:
    print('balance.sh: %s\n  %s' % (why, balance.format_header()), file=sys.stderr)
    for row in group:
        print('  ' + balance.format_row(row), file=sys.stderr)
if failures:
    sys.exit(1)
print('balance.sh: ok (%d rows)' % len(rows))
PY
