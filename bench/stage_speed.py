#!/usr/bin/env python3
"""How many times faster than real time each stage runs headless.

Plays stages headless, pinned to one core, several times, and prints for each stage the
game time over the run time: of the whole run (start-up included) and of the frames alone
(a one-frame run of the same stage, repeated as often, is taken off). Times are the runs'
CPU time (user + system), so that a busy machine does not count against them.

A stage is played either from its clearing replay (tests/data/replays/stageNN_clear.txt, as
tests/program/stages.sh does; the default), or by a player inside the program
(--autoplay POLICY --seed S), which plays any stage the same way for a given seed. For an
autoplayed stage, one run of the first program finds the frame at which the level's end
screen comes up (--levels 1); every timed run then plays exactly that many frames.

  bench/stage_speed.py build-rel/corps [OTHER_CORPS...] [--core 3] [--repeat 7] [--stages 1,5]
  bench/stage_speed.py build-rel/corps --autoplay skilled --seed 1 --stages 1-30
  bench/stage_speed.py build-rel/corps --autoplay skilled --seed 1 --level 12

With several programs (say a build before a change and one after), their runs alternate,
so that both see the same load on a shared machine. After the table, the stages are listed
from the slowest (frames only, median) of the first program.

Prints the ratio at the minimum and at the median time over the repeats. Each run uses its own scratch data folder.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile

SRC = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FPS = 60.0
STAGES = 30           # stages of the campaign (--stages all)
CALIBRATE_FRAMES = 30000  # an autoplayed level that has not ended by then is an error


def last_frame(replay):
    with open(replay, encoding="utf-8") as f:
        lines = [line for line in f if line.strip()]
    return int(lines[-1].split('"f": ')[1].split(",")[0])


def base_command(corps, level, data_dir):
    return [corps, "--headless", "--platform", "android", "--level", str(level), "--scene", "CorpsGameScene",
            "--data-dir", data_dir]


def play_options(args, level):
    """What plays the stage: its replay, or the player inside with its seed."""
    if args.autoplay:
        return ["--autoplay", args.autoplay, "--seed", str(args.seed)]
    return ["--replay", os.path.join(SRC, "tests", "data", "replays", f"stage{level:02d}_clear.txt")]


def run(cmd, core):
    """CPU time (user + system) of one run: on a shared machine, the run's own cost without
    the time other programs took the core away."""
    cmd = ["taskset", "-c", str(core)] + cmd
    child = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit(f"stage_speed: {' '.join(cmd)} failed with exit code {child.returncode}")
    return usage.ru_utime + usage.ru_stime


def autoplay_frames(args, corps, level, tmp):
    """The frame at which the autoplayed level's end screen comes up (the last traced frame)."""
    trace = os.path.join(tmp, f"calibrate-{level}.jsonl")
    cmd = base_command(corps, level, os.path.join(tmp, f"calibrate-{level}")) + play_options(args, level) + [
        "--levels", "1", "--frames", str(CALIBRATE_FRAMES), "--trace", trace]
    if subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode != 0:
        sys.exit(f"stage_speed: {' '.join(cmd)} failed")
    last = ""
    with open(trace, encoding="utf-8") as f:
        for line in f:
            last = line
    os.remove(trace)
    try:
        frames = int(last.split('"frame": ')[1].split(",")[0])
    except (IndexError, ValueError):
        sys.exit(f"stage_speed: the trace of {' '.join(cmd)} has no frame")
    if frames >= CALIBRATE_FRAMES:
        sys.exit(f"stage_speed: stage {level} with --autoplay {args.autoplay} --seed {args.seed} "
                 f"has not ended after {CALIBRATE_FRAMES} frames")
    return frames


def parse_stages(text):
    """'1,3-5', 'all' or '' (the default set) to a list of stage numbers."""
    if text == "all":
        return list(range(1, STAGES + 1))
    stages = []
    try:
        for part in text.split(","):
            lo, _, hi = part.partition("-")
            stages += range(int(lo), int(hi or lo) + 1)
    except ValueError:
        sys.exit(f"stage_speed: --stages '{text}' is not a list of stage numbers or ranges (e.g. 1,3-5, or all)")
    if not stages or min(stages) < 1:
        sys.exit(f"stage_speed: --stages '{text}' names no stage (stages count from 1)")
    return stages


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("corps", nargs="+", help="corps programs (Release builds) to compare")
    ap.add_argument("--core", type=int, default=3, help="core to pin the runs to (taskset -c)")
    ap.add_argument("--repeat", type=int, default=7)
    ap.add_argument("--stages", default="",
                    help="stage numbers and ranges, e.g. 1,3-5, or all (default: every stage with a replay; "
                         "with --autoplay, every stage)")
    ap.add_argument("--level", type=int, help="one stage (the same as --stages N)")
    ap.add_argument("--autoplay", metavar="POLICY",
                    help="play with the player inside (straight, greedy, skilled, skilled-norotate) instead of the replays")
    ap.add_argument("--seed", type=int, default=1, help="the seed of an autoplayed run (default 1)")
    args = ap.parse_args()
    for corps in args.corps:
        if not os.access(corps, os.X_OK):
            sys.exit(f"stage_speed: '{corps}' is not an executable program")
    if args.level is not None:
        if args.stages:
            sys.exit("stage_speed: give --level or --stages, not both")
        args.stages = str(args.level)
    replays = os.path.join(SRC, "tests", "data", "replays")
    if args.stages:
        stages = parse_stages(args.stages)
    elif args.autoplay:
        stages = list(range(1, STAGES + 1))
    else:
        stages = sorted(int(f[5:7]) for f in os.listdir(replays) if f.startswith("stage") and f.endswith("_clear.txt"))

    print("| stage | program | frames | whole run (min time / median time) | frames only (min / median) |")
    print("| --- | --- | --- | --- | --- |")
    slowest = []
    with tempfile.TemporaryDirectory(prefix="corps-stage-speed-") as tmp:
        for level in stages:
            if args.autoplay:
                frames = autoplay_frames(args, args.corps[0], level, tmp)
            else:
                replay = os.path.join(replays, f"stage{level:02d}_clear.txt")
                if not os.path.exists(replay):
                    sys.exit(f"stage_speed: no replay for stage {level} ({replay})")
                frames = last_frame(replay) + 60  # the clear follows the replay's last touch
            whole = {c: [] for c in args.corps}
            start = {c: [] for c in args.corps}
            for k in range(args.repeat):
                for i, c in enumerate(args.corps):
                    base = base_command(c, level, os.path.join(tmp, f"{level}-{i}-{k}")) + play_options(args, level)
                    whole[c].append(run(base + ["--frames", str(frames)], args.core))
                    base[base.index("--data-dir") + 1] += "-1"
                    start[c].append(run(base + ["--frames", "1"], args.core))
            game = frames / FPS
            for n, c in enumerate(args.corps):
                ratios = sorted(game / w for w in whole[c])
                startup = statistics.median(start[c])
                only = sorted((frames - 1) / FPS / max(w - startup, 1e-6) for w in whole[c])
                print(f"| Stage{level:02d} | {c} | {frames} | {ratios[-1]:.0f}x / {statistics.median(ratios):.0f}x "
                      f"| {only[-1]:.0f}x / {statistics.median(only):.0f}x |", flush=True)
                if n == 0:
                    slowest.append((statistics.median(only), level))
    if len(slowest) > 1:
        slowest.sort()
        print("\nslowest first (frames only, median, " + args.corps[0] + "): " +
              ", ".join(f"Stage{level:02d} {ratio:.0f}x" for ratio, level in slowest))


if __name__ == "__main__":
    main()
