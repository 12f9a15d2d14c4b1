#!/usr/bin/env python3
"""Plays every stage with every autoplay policy on many seeds and reports how it went.

    python3 tools/balance/balance.py                     # all stages, 3 policies, 10 seeds
    python3 tools/balance/balance.py --stages 2,4-5 --policies skilled,skilled-norotate --seeds 20

Each run is one headless `corps --autoplay POLICY --level N --seed S --levels 1`, in
parallel over --jobs processes; its numbers come from the level's "level_summary" line
in the run's analytics.jsonl. Prints one table row per stage and policy and writes the
same as balance.csv and balance.json, and a chart of clear rates, balance.png, to --out.
Standard library only.
"""
import argparse
import concurrent.futures
import csv
import json
import os
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
import chart  # noqa: E402

DEFAULT_POLICIES = ['straight', 'greedy', 'skilled']
# Long enough for the slowest clear of the longest stage; a run that reaches it is a timeout.
DEFAULT_FRAMES = 9000

COLUMNS = [
    ('stage', 'stage', '{}'),
    ('policy', 'policy', '{}'),
    ('runs', 'runs', '{}'),
    ('clear_rate', 'clear', '{:.0%}'),
    ('median_clear_seconds', 'median s', '{:.1f}'),
    ('recruited', 'recruited', '{:.1f}'),
    ('alive', 'alive', '{:.1f}'),
    ('stars', 'stars', '{:.1f}'),
    ('hero_losses', 'hero lost', '{}'),
    ('timeouts', 'timeouts', '{}'),
    ('rotations', 'rotations', '{:.1f}'),
]


def stage_names(assets):
    """The battle scene's stage list, in level order."""
    with open(os.path.join(assets, 'scenes', 'CorpsGameScene.json'), encoding='utf-8') as f:
        scene = json.load(f)

    def walk(obj):
        for comp in obj.get('components', []):
            if comp.get('type') == 'CorpsGameMaster':
                return comp.get('m_stageSubSceneName')
        for child in obj.get('children', []):
            found = walk(child)
            if found:
                return found
        return None

    for obj in scene['objects']:
        found = walk(obj)
        if found:
            return found
    raise SystemExit('balance: no stage list in %s' % os.path.join(assets, 'scenes', 'CorpsGameScene.json'))


def pick_stages(wanted, names):
    """'2,4-5', '3-' (3 to the last) or 'Stage02,Stage04' to [(level, name)], in level order."""
    if not wanted:
        return list(enumerate(names, 1))
    levels = set()
    for part in wanted.split(','):
        part = part.strip()
        if part in names:
            levels.add(names.index(part) + 1)
            continue
        lo, dash, hi = part.partition('-')
        try:
            lo, hi = int(lo), int(hi or (len(names) if dash else lo))
        except ValueError:
            raise SystemExit("balance: bad stage '%s' (use numbers 1-%d, ranges like 2-4 or 2-, or names like %s)"
                             % (part, len(names), names[0]))
        if not 1 <= lo <= hi <= len(names):
            raise SystemExit("balance: stage '%s' is outside 1-%d" % (part, len(names)))
        levels.update(range(lo, hi + 1))
    return [(level, names[level - 1]) for level in sorted(levels)]


def play(corps, assets, level, policy, seed, frames, workdir):
    """One run; its level summary, or a timeout or failure record."""
    data = os.path.join(workdir, 'L%d_%s_%d' % (level, policy, seed))
    cmd = [corps, '--headless', '--platform', 'android', '--assets', assets, '--scene', 'CorpsGameScene', '--level', str(level),
           '--autoplay', policy, '--levels', '1', '--seed', str(seed), '--frames', str(frames), '--data-dir', data]
    proc = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    run = {'level': level, 'policy': policy, 'seed': seed}
    if proc.returncode != 0:
        raise SystemExit('balance: %s failed (exit %d):\n%s' % (' '.join(cmd), proc.returncode, proc.stderr[-2000:]))
    summary = None
    try:
        with open(os.path.join(data, 'analytics.jsonl'), encoding='utf-8') as f:
            for line in f:
                event = json.loads(line)
                if event.get('event') == 'level_summary':
                    summary = event
                    break
    except FileNotFoundError:
        pass
    if summary is None:
        run.update({'ended': False, 'success': False})
    else:
        # The summary's own "level" is the label shown ("LEVEL3"); the run keeps its number.
        run.update({('level_label' if key == 'level' else key): value for key, value in summary.items()})
        run['ended'] = True
    return run


def aggregate(stage, policy, runs):
    cleared = [r for r in runs if r['success']]
    ended = [r for r in runs if r['ended']]

    def mean(key, rows):
        return statistics.fmean(r[key] for r in rows) if rows else 0.0

    return {
        'stage': stage,
        'policy': policy,
        'runs': len(runs),
        'cleared': len(cleared),
        'clear_rate': len(cleared) / len(runs) if runs else 0.0,
        'median_clear_seconds': statistics.median(r['seconds'] for r in cleared) if cleared else None,
        'recruited': mean('recruited', ended),
        'alive': mean('alive', ended),
        'stars': mean('stars', ended),
        'hero_losses': sum(1 for r in ended if not r['success']),
        'timeouts': len(runs) - len(ended),
        'rotations': mean('rotations', ended),
        'failed_seeds': [r['seed'] for r in runs if not r['success']],
        'cleared_seeds': [r['seed'] for r in cleared],
    }


def format_cell(value, fmt):
    return '-' if value is None else fmt.format(value)


def format_header():
    return '  '.join(('%-16s' if key == 'policy' else '%-9s') % title if key in ('stage', 'policy') else '%9s' % title
                     for key, title, _ in COLUMNS)


def format_row(row):
    """One row of the printed table."""
    cells = []
    for key, _, fmt in COLUMNS:
        text = format_cell(row[key], fmt)
        cells.append(('%-16s' if key == 'policy' else '%-9s') % text if key in ('stage', 'policy') else '%9s' % text)
    line = '  '.join(cells)
    # The exceptions, whichever way they go: the seeds to replay to see what happened.
    failed, runs = row['failed_seeds'], row['runs']
    if failed and len(failed) <= runs // 2:
        line += '  not cleared: seeds ' + ','.join(str(s) for s in failed)
    elif row['cleared'] and len(failed) > runs // 2:
        line += '  cleared: seeds ' + ','.join(str(s) for s in row['cleared_seeds'])
    return line


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    ap.add_argument('--corps', default=os.path.join(ROOT, 'build', 'corps'), help='the corps program (default build/corps)')
    ap.add_argument('--assets', default=os.path.join(ROOT, 'assets'), help='the assets folder, for the stage list')
    ap.add_argument('--stages', default='', help='stages by number or name: 1,3-5, 2- or Stage02 (default all)')
    ap.add_argument('--policies', default=','.join(DEFAULT_POLICIES),
                    help='autoplay policies, comma separated (default %s)' % ','.join(DEFAULT_POLICIES))
    ap.add_argument('--seeds', type=int, default=10, help='seeds per stage and policy (default 10)')
    ap.add_argument('--first-seed', type=int, default=1, help='the first seed; the others follow it (default 1)')
    ap.add_argument('--jobs', type=int, default=os.cpu_count() or 1, help='runs at once (default: every core)')
    ap.add_argument('--frames', type=int, default=DEFAULT_FRAMES, help='frames before a run counts as a timeout')
    ap.add_argument('--out', default=os.path.join(ROOT, 'build', 'balance'), help='folder of the CSV, JSON and PNG')
    args = ap.parse_args(argv)
    if args.seeds < 1 or args.jobs < 1 or args.frames < 1:
        raise SystemExit('balance: --seeds, --jobs and --frames must be at least 1')
    if not os.access(args.corps, os.X_OK):
        raise SystemExit('balance: no corps program at %s (build it, or pass --corps)' % args.corps)
    stages = pick_stages(args.stages, stage_names(args.assets))
    policies = [p.strip() for p in args.policies.split(',') if p.strip()]
    if not policies:
        raise SystemExit('balance: no policy given')
    seeds = list(range(args.first_seed, args.first_seed + args.seeds))

    runs = {}
    with tempfile.TemporaryDirectory(prefix='balance-') as workdir, \
            concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = {pool.submit(play, args.corps, args.assets, level, policy, seed, args.frames, workdir): (level, policy)
                   for level, _ in stages for policy in policies for seed in seeds}
        for future in concurrent.futures.as_completed(futures):
            runs.setdefault(futures[future], []).append(future.result())

    rows = []
    for level, name in stages:
        for policy in policies:
            group = sorted(runs[(level, policy)], key=lambda r: r['seed'])
            rows.append(aggregate(name, policy, group))

    print(format_header())
    for row in rows:
        print(format_row(row))

    os.makedirs(args.out, exist_ok=True)
    with open(os.path.join(args.out, 'balance.csv'), 'w', newline='', encoding='utf-8') as f:
        writer = csv.writer(f)
        writer.writerow([key for key, _, _ in COLUMNS] + ['failed_seeds'])
        for row in rows:
            writer.writerow([row[key] for key, _, _ in COLUMNS] + [' '.join(str(s) for s in row['failed_seeds'])])
    with open(os.path.join(args.out, 'balance.json'), 'w', encoding='utf-8') as f:
        json.dump({'seeds': seeds, 'rows': rows,
                   'runs': [r for key in sorted(runs) for r in sorted(runs[key], key=lambda r: r['seed'])]}, f, indent=1)
    chart.clear_rates(os.path.join(args.out, 'balance.png'), [name for _, name in stages], policies, rows)
    print('balance: wrote %s/balance.csv, balance.json and balance.png' % args.out)
    return rows


if __name__ == '__main__':
    main()
