#!/usr/bin/env python3
"""Random-input soak runs of Fleet Forge through its automation script.

Starts `fleetforge --headless --script - --seed N --data-dir DIR`, reads a `dump` after every
action and chooses the next action from what the dump shows: random taps and drags over the whole
screen, drags of strip and board pieces to random cells, the strip, the sell button or anywhere,
clicks on the listed buttons, the development key "z", half-finished drags, waits. Every line sent
is written to a script file that replays the run exactly:

    fleetforge --headless --script run-<seed>.txt --seed <seed> --data-dir <fresh dir>

(for a returning profile, seed the data dir with NEWUSER=1 first: see --profile).

After each dump the state is checked: coins and ammunition not negative, no piece both on the
board and in the strip, ids unique, board pieces inside the board and not overlapping, crew and
weapons only on deck places, a piece keeping its kind, levels within 0..5, and the piece count
changing only on an action that may buy, sell, merge or add pieces. A crash, a sanitizer report,
a run that stops answering, a malformed dump or a broken state ends the run with a report.

Usage:
    devtools/soak/random_play.py --game build-asan/fleetforge --seeds 1-20 --profile both \
        --seconds 90 --out /tmp/soak
"""

import argparse
import json
import os
import queue
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import threading
import time

HALF_W = 3.9375  # world units: orthographic size 7 at 9:16
HALF_H = 7.0

SHIP_TYPES = {
    "basic_ship_1", "basic_ship_2", "defense_ship", "gold_ship", "sniper_ship", "stealth_ship",
    "ammo_ship",
}
DECK_TYPES = {"Swordman", "Rifleman", "Bomber", "Cannon", "Harpoon", "Sawblade"}
FOOTPRINTS = {
    "Swordman": [(0, 0)], "Rifleman": [(0, 0), (0, 1)], "Bomber": [(0, 0)],
    "basic_ship_1": [(0, 0), (1, 0)], "basic_ship_2": [(0, 0), (1, 0), (0, 1)],
    "defense_ship": [(0, 0), (1, 0), (1, 1)], "gold_ship": [(0, 0), (1, 0), (0, 1), (2, 0)],
    "sniper_ship": [(0, 0), (1, 0), (0, 1), (0, 2)],
    "stealth_ship": [(0, 0), (1, 1), (1, 0), (2, 0)],
    "ammo_ship": [(0, 0), (0, 1), (1, 0), (1, 1)], "Cannon": [(0, 0), (1, 0)],
    "Harpoon": [(0, 0), (0, 1)], "Sawblade": [(0, 0)], "Ammo1x1": [(0, 0)],
    "Food2x1": [(0, 0), (1, 0)],
}


class Fault(Exception):
    pass


class Game:
    """One game process spoken to line by line."""

    def __init__(self, exe, seed, data_dir, log_path, err_path, timeout):
        self.timeout = timeout
        self.log = open(log_path, "w")
        self.err = open(err_path, "w")
        env = dict(os.environ)
        env.setdefault("SDL_VIDEODRIVER", "offscreen")
        env.setdefault("SDL_RENDER_DRIVER", "software")
        env.setdefault("ALSOFT_DRIVERS", "null")
        env.setdefault("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=0")
        env.setdefault("LSAN_OPTIONS", "suppressions=" + os.path.join(
            os.path.dirname(os.path.abspath(__file__)), "lsan.supp"))
        env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1")
        self.proc = subprocess.Popen(
            [exe, "--headless", "--mute", "--script", "-", "--seed", str(seed), "--data-dir",
             data_dir],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.err, text=True, bufsize=1,
            env=env)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.proc.stdout:
            self.lines.put(line)
        self.lines.put(None)

    def send(self, *commands):
        for c in commands:
            self.log.write(c + "\n")
            self.log.flush()
            try:
                self.proc.stdin.write(c + "\n")
                self.proc.stdin.flush()
            except BrokenPipeError:
                raise Fault("the game closed its input (exit code %s)" % self.proc.poll())

    def dump(self):
        self.send("dump")
        try:
            line = self.lines.get(timeout=self.timeout)
        except queue.Empty:
            raise Fault("hang: no dump within %d s" % self.timeout)
        if line is None:
            self.proc.wait(timeout=30)
            raise Fault("the game ended (exit code %s)" % self.proc.returncode)
        try:
            return json.loads(line)
        except json.JSONDecodeError as e:
            raise Fault("malformed dump (%s): %r" % (e, line[:300]))

    def close(self):
        try:
            self.send("quit")
            self.proc.stdin.close()
        except (Fault, BrokenPipeError, OSError):
            pass
        try:
            self.proc.wait(timeout=self.timeout)
        except subprocess.TimeoutExpired:
            self.proc.send_signal(signal.SIGKILL)
            self.proc.wait()
            raise Fault("hang: the game did not quit")
        finally:
            self.log.close()
            self.err.close()


def pieces_of(d):
    board = d.get("board") or {}
    return board.get("pieces") or [], d.get("inventory") or []


def change_budget(cmds):
    """How many pieces the commands may add and remove at most: "z" adds three, a click or tap
    may buy one (or sell the dragged one), a drag or release may merge or sell one."""
    new = gone = 0
    for c in cmds:
        word = c.split()[0]
        if c == "key z":
            new += 3
        elif word in ("click", "tap"):
            new += 1
            gone += 1
        elif word in ("drag", "release"):
            gone += 1
    return new, gone


def check_state(d, prev, may_change, scene_age, budget=(99, 99)):
    """Raises Fault on a broken state. prev is the previous dump, or None; scene_age is the game
    time since the scene was entered."""
    battle = d.get("battle") or {}
    for key in ("Coins", "Ammo"):
        if isinstance(battle.get(key), (int, float)) and battle[key] < 0:
            raise Fault("negative %s: %s" % (key, battle[key]))
    on_board, in_strip = pieces_of(d)
    ids = [p["id"] for p in on_board] + [p["id"] for p in in_strip]
    if len(ids) != len(set(ids)):
        both = sorted({i for i in ids if ids.count(i) > 1})
        raise Fault("piece ids listed twice (board and strip or twice in one): %s" % both)
    for p in on_board + in_strip:
        if not 0 <= p.get("Level", 0) <= 5:
            raise Fault("piece %s has level %s" % (p["id"], p.get("Level")))
    board = d.get("board")
    if board and not board.get("dragging"):
        lx, ly = board.get("LengthX", 8), board.get("LengthY", 8)
        deck = {tuple(c) for c in board.get("connectionCells") or []}
        taken = {}
        for p in on_board:
            x, y = p["Coords"]
            for dx, dy in FOOTPRINTS.get(p["Type"], [(0, 0)]):
                c = (x + dx, y + dy)
                if not (0 <= c[0] < lx and 0 <= c[1] < ly):
                    raise Fault("piece %s (%s) covers %s outside the board" % (p["id"], p["Type"], c))
                if c in taken:
                    raise Fault("pieces %s and %s both cover %s" % (taken[c], p["id"], c))
                taken[c] = p["id"]
                if p["Type"] not in SHIP_TYPES and c not in deck:
                    raise Fault("%s %s stands on %s, not a deck place" % (p["Type"], p["id"], c))
        # A board piece is drawn over its cells: within two cells of its anchor's centre.
        where = {(c["x"], c["y"]): c["world"] for c in board.get("cells") or []}
        pitch = board.get("cellPitch", 0.78)
        for p in on_board:
            anchor = where.get(tuple(p["Coords"]))
            if anchor and ((p["world"][0] - anchor[0]) ** 2 +
                           (p["world"][1] - anchor[1]) ** 2) ** 0.5 > 2.2 * pitch:
                raise Fault("%s %s stands on %s but is drawn at %s, away from its cell at %s" % (
                    p["Type"], p["id"], p["Coords"], p["world"], anchor))
    if prev is None:
        return
    before = {p["id"]: p for p in sum(pieces_of(prev), [])}
    after = {p["id"]: p for p in on_board + in_strip}
    if prev.get("scene") != d.get("scene") or not (prev.get("board") and d.get("board")):
        return
    for i, p in after.items():
        q = before.get(i)
        if q and q["Type"] != p["Type"]:
            raise Fault("piece %s changed kind %s -> %s" % (i, q["Type"], p["Type"]))
        if q and p["Level"] < q["Level"]:
            raise Fault("piece %s lost a level %s -> %s" % (i, q["Level"], p["Level"]))
    # The free ship arrives on its own a moment after the scene starts (or the new player's popup
    # closes), whatever else the step did.
    gone = set(before) - set(after)
    added = set(after) - set(before)
    shipless = not any(p["Type"] in SHIP_TYPES for p in before.values())
    free = [i for i in sorted(added) if after[i]["Type"] == "basic_ship_1"]
    popup = ((prev.get("tutorial") or {}).get("popup") or
             (prev.get("battle") or {}).get("Wave", 0) < 0)
    step = d.get("time", 0) - prev.get("time", 0)
    if free and (scene_age - step < 6 or shipless or popup):
        added.discard(free[0])
    if len(added) > budget[0] or len(gone) > budget[1]:
        raise Fault("more pieces changed than the action allows (may add %d, remove %d): gone %s, "
                    "new %s" % (budget[0], budget[1], sorted(gone), sorted(added)))
    if (not may_change and isinstance((prev.get("battle") or {}).get("Coins"), int) and
            isinstance(battle.get("Coins"), int) and battle["Coins"] < prev["battle"]["Coins"]):
        raise Fault("coins fell %s -> %s without a purchase" % (prev["battle"]["Coins"],
                                                               battle["Coins"]))
    if not may_change and (gone or added):
        raise Fault("pieces changed without a purchase, sale or merge: gone %s, new %s" % (
            sorted(gone), sorted(added)))


def rand_point(rng):
    return rng.uniform(-HALF_W, HALF_W), rng.uniform(-HALF_H, HALF_H)


def fmt(v):
    return "%.2f" % v


def on_screen(p):
    x, y = p["world"]
    return abs(x) <= HALF_W and abs(y) <= HALF_H


def choose(rng, d):
    """Returns (commands, may_change_pieces). Only what a finger could touch is pressed: pieces
    scrolled or moved out of view are left alone."""
    on_board, in_strip = pieces_of(d)
    on_board = [p for p in on_board if on_screen(p)]
    in_strip = [p for p in in_strip if on_screen(p)]
    board = d.get("board") or {}
    cells = board.get("cells") or []
    buttons = [b for b in d.get("buttons") or [] if b.get("active") and b.get("interactable")]
    names = [b["name"] for b in buttons]
    sell = next((b for b in buttons if b["name"] == "SellButton"), None)

    def target():
        r = rng.random()
        if cells and r < 0.55:
            c = rng.choice(cells)["world"]
            return c[0] + rng.uniform(-0.3, 0.3), c[1] + rng.uniform(-0.3, 0.3)
        if in_strip and r < 0.7:
            return tuple(rng.choice(in_strip)["world"])
        if sell and r < 0.8:
            return tuple(sell["world"])
        return rand_point(rng)

    def duration():
        return rng.choice(["", " 0", " 0.05", " 0.3", " 0.6", " 1.5"])

    # A new player's guide: now and then do what the hand shows, so fresh runs get past the
    # guided first battle too.
    hand = (d.get("tutorial") or {}).get("hand") or {}
    if hand.get("alpha", 0) > 0.5 and rng.random() < 0.4:
        if hand.get("mode") == "swipe":
            (x1, y1), (x2, y2) = hand["from"], hand["to"]
            return ["drag %s %s %s %s 0.5" % (fmt(x1), fmt(y1), fmt(x2), fmt(y2))], True
        if hand.get("mode") in ("tap", "click"):
            x, y = hand["world"]
            return ["tap %s %s" % (fmt(x), fmt(y))], True

    kinds = [("tap", 6), ("drag", 5), ("wait", 6), ("key", 3), ("click", 10),
             ("strip", 14 if in_strip else 0), ("board", 12 if on_board else 0),
             ("partial", 4), ("long", 1)]
    kind = rng.choices([k for k, _ in kinds], [w for _, w in kinds])[0]
    if kind == "tap":
        x, y = rand_point(rng)
        return ["tap %s %s" % (fmt(x), fmt(y))], True
    if kind == "drag":
        (x1, y1), (x2, y2) = rand_point(rng), rand_point(rng)
        return ["drag %s %s %s %s%s" % (fmt(x1), fmt(y1), fmt(x2), fmt(y2), duration())], True
    if kind == "wait":
        return ["wait %s" % fmt(rng.choice([0.05, 0.2, 0.5, 1, 2, 3]))], False
    if kind == "long":
        return ["wait %s" % fmt(rng.uniform(5, 15))], False
    if kind == "key":
        return ["key z"], True
    if kind == "click":
        if not names:
            return ["wait 0.5"], False
        # Prefer the buttons that move the game on, but press every one now and then.
        weighted = [(n, 4 if n in ("BattleButton", "FightButton", "OnboardingClose") else 1)
                    for n in names]
        n = rng.choices([n for n, _ in weighted], [w for _, w in weighted])[0]
        return ["click " + n], True
    if kind in ("strip", "board"):
        p = rng.choice(in_strip if kind == "strip" else on_board)
        x1, y1 = p["world"]
        x2, y2 = target()
        return ["drag %s %s %s %s%s" % (fmt(x1), fmt(y1), fmt(x2), fmt(y2), duration())], True
    # partial: a press that wanders, with something else happening before the release
    src = rng.choice(in_strip + on_board)["world"] if (in_strip or on_board) else rand_point(rng)
    cmds = ["press %s %s" % (fmt(src[0]), fmt(src[1]))]
    for _ in range(rng.randint(1, 4)):
        r = rng.random()
        if r < 0.5:
            x, y = target()
            cmds.append("move %s %s" % (fmt(x), fmt(y)))
        elif r < 0.7:
            cmds.append("wait %s" % fmt(rng.choice([0.03, 0.1, 0.4])))
        elif r < 0.8:
            cmds.append("key z")
        elif buttons:
            # A button may hide while the pointer is held, so it is tapped where it was, not
            # clicked by name (a click on a hidden button ends the script).
            b = rng.choice(buttons)["world"]
            cmds.append("tap %s %s" % (fmt(b[0]), fmt(b[1])))
    x, y = target()
    cmds.append("release %s %s" % (fmt(x), fmt(y)))
    return cmds, True


def make_profile(data_dir, profile):
    shutil.rmtree(data_dir, ignore_errors=True)
    os.makedirs(data_dir)
    if profile == "returning":
        db = sqlite3.connect(os.path.join(data_dir, "settings.db"))
        db.execute("CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value)")
        db.execute("INSERT INTO settings VALUES('NEWUSER', 1)")
        db.commit()
        db.close()


SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                   "SUMMARY: UndefinedBehaviorSanitizer", "WARNING: AddressSanitizer")


def run_one(args, seed, profile):
    tag = "%s-%d" % (profile, seed)
    data_dir = os.path.join(args.out, "data-" + tag)
    make_profile(data_dir, profile)
    script = os.path.join(args.out, "run-%s.txt" % tag)
    err = os.path.join(args.out, "stderr-%s.txt" % tag)
    rng = random.Random(seed * 7919 + (1 if profile == "returning" else 0))
    game = Game(args.game, seed, data_dir, script, err, args.timeout)
    fault = None
    prev = None
    actions = 0
    game_time = 0.0
    scenes = set()
    states = set()
    max_wave = -1
    started = time.time()
    state_faults = []  # with --keep-going: the first broken state of each kind
    try:
        d = game.dump()
        check_state(d, None, True, 0)
        scene_since = (d.get("scene"), d.get("time", 0))
        while d.get("time", 0) < args.seconds:
            cmds, may_change = choose(rng, d)
            game.send(*cmds)
            actions += 1
            prev, d = d, game.dump()
            game_time = d.get("time", game_time)
            scenes.add(d.get("scene"))
            battle = d.get("battle") or {}
            states.add(battle.get("State"))
            max_wave = max(max_wave, battle.get("Wave", -1) if battle else -1)
            if d.get("scene") != scene_since[0]:
                scene_since = (d.get("scene"), d.get("time", 0))
            if (any("OnboardingClose" in c for c in cmds) or
                    ((prev.get("tutorial") or {}).get("popup") and
                     not (d.get("tutorial") or {}).get("popup"))):
                # Closing the new player's popup hands out the free ship a moment later.
                scene_since = (scene_since[0], d.get("time", 0))
            try:
                check_state(d, prev, may_change, d.get("time", 0) - scene_since[1],
                            change_budget(cmds))
            except Fault as e:
                if not args.keep_going:
                    raise
                kind = [w for w in str(e).split(" ") if w.isalpha() and w not in FOOTPRINTS]
                if kind not in [k for k, _ in state_faults]:
                    state_faults.append((kind, "%.3f: %s" % (d.get("time", 0), e)))
        game.close()
    except Fault as e:
        fault = str(e)
        try:
            game.close()
        except Fault as e2:
            fault += "; " + str(e2)
    rc = game.proc.returncode
    with open(err) as f:
        text = f.read()
    if not fault and rc not in (0, None):
        fault = "exit code %s" % rc
    if any(m in text for m in SANITIZER_MARKS):
        fault = (fault + "; " if fault else "") + "sanitizer report in " + err
    return {"seed": seed, "profile": profile, "actions": actions, "game_time": game_time,
            "wall": round(time.time() - started, 1), "scenes": sorted(s for s in scenes if s),
            "states": sorted(s for s in states if s), "max_wave": max_wave,
            "fault": fault, "state_faults": [m for _, m in state_faults], "script": script,
            "stderr": err}


def parse_seeds(text):
    seeds = []
    for part in text.split(","):
        if "-" in part:
            a, b = part.split("-")
            seeds += range(int(a), int(b) + 1)
        else:
            seeds.append(int(part))
    return seeds


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    ap.add_argument("--game", default="build-asan/fleetforge")
    ap.add_argument("--seeds", default="1-4", help="e.g. 1-20 or 3,7,9")
    ap.add_argument("--profile", choices=["fresh", "returning", "both"], default="both")
    ap.add_argument("--seconds", type=float, default=60, help="game time per run")
    ap.add_argument("--timeout", type=float, default=120, help="wall seconds before a hang")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--out", default="/tmp/fleetforge-soak")
    ap.add_argument("--keep-going", action="store_true",
                    help="note broken states and play on; only a crash, a sanitizer report or a "
                         "hang ends a run")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    profiles = ["fresh", "returning"] if args.profile == "both" else [args.profile]
    work = [(s, p) for s in parse_seeds(args.seeds) for p in profiles]
    results = []
    lock = threading.Lock()

    def worker():
        while True:
            with lock:
                if not work:
                    return
                seed, profile = work.pop(0)
            r = run_one(args, seed, profile)
            with lock:
                results.append(r)
                print(json.dumps(r), flush=True)

    threads = [threading.Thread(target=worker) for _ in range(max(1, args.jobs))]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    faults = [r for r in results if r["fault"] or r["state_faults"]]
    total = sum(r["game_time"] for r in results)
    print("runs %d, game time %.1f s, faults %d" % (len(results), total, len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
