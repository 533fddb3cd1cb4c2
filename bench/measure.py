#!/usr/bin/python3
"""Measures a built hibiopen side by side with the floor and the alternatives.

Run through bench/run, which installs the tools and builds the binary. Every
figure comes from this one run, and each is shown as a ratio to what it is
compared with:

  instructions  valgrind --tool=callgrind, hibiopen's own process only (the
                program it starts is not followed), against /bin/true, both
                as the system binds its symbols and with LD_BIND_NOW=1, so
                that it binds them at start-up as hibiopen (linked with
                -z now) does;
  wall time     hyperfine with warm-up, against /bin/true and against the same
                job as a POSIX shell script and as a Python 3 script;
  scaling       instructions per byte of the command tail for tails of many
                tokens, through the whole launch path;
  size, memory  file sizes, and peak resident memory (GNU time's %M).

The goals are shown next to the figures; nothing here fails because a goal is
missed. It fails only when a measurement cannot be made, or when a contender
does not do the job (checked with a recording stub before anything is timed).

The measuring functions return plain data (the dataclasses below); the
report (results.md, scaling.dat and the plot) is written from that data alone.
"""

import argparse
import contextlib
import dataclasses
import datetime
import json
import os
import platform
import resource
import shlex
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

KIB = 1024
MIB = 1024 * KIB
FULL_SIZES = [1 * KIB, 16 * KIB, 256 * KIB, 2 * MIB]
SMOKE_SIZES = [1 * KIB, 16 * KIB]
# Linux lets argv and envp together take a quarter of the stack limit; a
# 2 MiB tail of short tokens needs about 5 MiB with its pointers.
STACK_LIMIT = 64 * MIB
EXE_BUDGET = 48 * KIB

# The goals. A run that starts a program cannot beat the cost of starting one,
# so wall time is set against the spawn floor (bench/spawn_floor.cpp), not
# /bin/true; the shell and Python scripts are comparisons, not goals.
# hibiopen is linked with -z now and binds every symbol it uses at start-up,
# where /bin/true binds its few lazily; its instructions are therefore set
# against /bin/true run with LD_BIND_NOW=1, which binds the same way. That
# goal guards against bloat (a C++ run time loaded at start-up, iostreams),
# not against the binding of a C library function or two: wall time near the
# spawn floor is what a user notices.
GOAL_INSTRUCTIONS = 1.20  # at most, x /bin/true with LD_BIND_NOW=1
GOAL_WALL = 1.15  # at most, x the spawn floor (medians)
GOAL_SCALING = 1.5  # at most, largest / smallest instructions per tail byte
GOAL_PER_BYTE = 50  # at most, instructions per further tail byte at the largest size

# The environment that makes the dynamic loader bind every symbol at start-up.
BIND_NOW = {"LD_BIND_NOW": "1"}

SELECTOR = "345678"
PATTERN = "NI*.LOG"
# A pattern with double-byte characters: the only kind for which hibiopen
# needs the locale's code page.
JAPANESE_PATTERN = "日報*.LOG"
MISSING_PATTERN = "NX*.LOG"
# The exit status of each run that does not end in success: a run that finds
# no file ends with 1, as a run of hibiopen that has nothing to open does.
EXPECTED_STATUS = {"missing": 1}
BENCH = os.path.dirname(os.path.abspath(__file__))
SHELL_SCRIPT = os.path.join(BENCH, "open_today.sh")
PYTHON_SCRIPT = os.path.join(BENCH, "open_today.py")
PLOT_SCRIPT = os.path.join(BENCH, "scaling.gp")
FLOOR_SOURCE = os.path.join(BENCH, "spawn_floor.cpp")
# hibiopen's own build options, hardening included, so that the floor starts
# up as hibiopen does (binding its symbols at start-up, for one).
FLOOR_BUILD = ["g++", "-std=c++20", "-O2", "-Wall", "-Wextra", "-Werror", "-fPIE", "-pie",
               "-fstack-protector-strong", "-U_FORTIFY_SOURCE", "-D_FORTIFY_SOURCE=2",
               "-static-libstdc++", "-static-libgcc", "-Wl,--as-needed", "-Wl,-z,relro",
               "-Wl,-z,now"]

RECORDER = """#!/bin/sh
# Writes the arguments it was started with, one a line, for the checks.
printf '%s\\n' "$@" > "$0.tmp.$$" && mv "$0.tmp.$$" "$0.args"
"""


def fail(message):
    sys.exit(f"bench: {message}")


def log(message):
    print(message, file=sys.stderr, flush=True)


# ---------------------------------------------------------------------------
# The data the measurements hand to the report.


@dataclasses.dataclass
class Settings:
    """What to measure and how often, from the command line."""
    hibiopen: str  # the built program, absolute
    repo: str  # the source tree
    exe: str | None  # HIBIOPEN.EXE to size, or None when there is none
    out: str  # folder for results.md, scaling.dat and the plot
    smoke: bool
    rounds: int  # hyperfine rounds
    runs: int  # hyperfine runs of each command per round
    warmup: int  # hyperfine warm-up runs of each command per round
    rss_runs: int  # GNU time runs of each command
    sizes: list  # command tail sizes for the scaling, in bytes


@dataclasses.dataclass
class Count:
    """Instructions of one run under callgrind: in all, and (when counted)
    those inside main."""
    total: int
    main: int | None = None


@dataclasses.dataclass
class Wall:
    """Wall time of one command over all hyperfine runs, and the mean CPU
    time (user and system) of it and what it waited for, in seconds."""
    median: float
    mean: float
    sd: float
    cpu: float


@dataclasses.dataclass
class ScalingRow:
    """One command tail of the scaling: its size, the number of arguments,
    the instructions of the run, and those per tail byte, overall and beyond
    the 3-argument run."""
    size: int
    arguments: int
    instructions: int
    per_byte: float
    per_further_byte: float


@dataclasses.dataclass
class Files:
    """File sizes in bytes, and text, data and bss as binutils' size counts
    them (None where it cannot)."""
    hibiopen: int
    hibiopen_sections: tuple | None
    hibiopen_stripped: int
    exe: str | None  # the HIBIOPEN.EXE sized, or None when there is none
    exe_size: int | None
    exe_sections: tuple | None


@dataclasses.dataclass
class Results:
    """Every figure of one run. The dicts are keyed by the contenders' names
    (see contender_runs)."""
    instructions: dict  # name -> Count; "true_bound_now" is /bin/true with LD_BIND_NOW=1
    base_bytes: int  # tail bytes of the "app" run, which the scaling's last column leaves out
    scaling: list  # ScalingRow, by size
    walls: dict  # name -> Wall
    memory: dict  # name -> peak resident set in KiB; "largest_tail" is hibiopen with it
    files: Files


@dataclasses.dataclass
class Machine:
    """Where and with what the figures were measured."""
    started: datetime.datetime
    load_start: float
    load_end: float
    cpu: str
    cores: int
    kernel: str
    tools: list  # version lines of valgrind, hyperfine, Python and g++
    shell: str  # what /bin/sh is
    stack_limit: int  # the soft stack limit in bytes, or resource.RLIM_INFINITY


# ---------------------------------------------------------------------------
# The stage: stub programs, a folder with today's file, a fixed environment.


class Stage:
    def __init__(self, root):
        self.root = root
        self.stubs = os.path.join(root, "stubs")  # xdg-open and viewer: copies of /bin/true
        self.recorders = os.path.join(root, "recorders")  # the same names, recording
        self.work = os.path.join(root, "work")
        self.scratch = os.path.join(root, "scratch")  # the tools' output files
        for folder in (self.stubs, self.recorders, self.work, self.scratch):
            os.mkdir(folder)
        for name in ("xdg-open", "viewer"):
            shutil.copy2("/bin/true", os.path.join(self.stubs, name))
            path = os.path.join(self.recorders, name)
            with open(path, "w") as out:
                out.write(RECORDER)
            os.chmod(path, 0o755)
        # Today's file. Should midnight pass during the run, the programs
        # fall back to yesterday's, which is then this same file.
        stamp = datetime.date.today().strftime("%y%m%d")
        self.today_file = PATTERN.replace("*", stamp)
        # A found file reaches the opener with "./" in front, so that it is
        # never taken for an address or an option; the floor and the scripts
        # hand it on the same way.
        self.opened = "./" + self.today_file
        for pattern in (PATTERN, JAPANESE_PATTERN):
            with open(os.path.join(self.work, pattern.replace("*", stamp)), "w") as out:
                out.write("today's log\n")
        self.spawn_floor = os.path.join(root, "spawn_floor")
        subprocess.run([*FLOOR_BUILD, "-o", self.spawn_floor, FLOOR_SOURCE], check=True)

    def env(self, recording=False, extra=None):
        """The environment of every run: the stubs (or the recorders) first on
        PATH, HOME, LANG and TZ when set, and what extra adds."""
        env = {
            "PATH": (self.recorders if recording else self.stubs) + ":/usr/bin:/bin",
            "HOME": self.root,
            "LANG": "C.UTF-8",
        }
        if "TZ" in os.environ:
            env["TZ"] = os.environ["TZ"]
        env.update(extra or {})
        return env

    def recorded(self, name, timeout=10.0):
        """The arguments the recording stub called name received, once it has run."""
        path = os.path.join(self.recorders, name + ".args")
        deadline = time.monotonic() + timeout
        while not os.path.exists(path):
            if time.monotonic() > deadline:
                return None
            time.sleep(0.01)
        with open(path) as record:
            args = record.read().split("\n")[:-1]
        os.remove(path)
        return args


@contextlib.contextmanager
def staged():
    """A Stage in a temporary folder, removed afterwards."""
    root = tempfile.mkdtemp(prefix="hibiopen-bench.")
    try:
        yield Stage(root)
        # Wait for the openers started last, so that the folder can go.
        time.sleep(0.2)
    finally:
        shutil.rmtree(root, ignore_errors=True)


def run_quietly(argv, stage, recording=False):
    result = subprocess.run(argv, cwd=stage.work, env=stage.env(recording),
                            stdin=subprocess.DEVNULL, capture_output=True, text=True)
    if result.returncode != 0:
        fail(f"{shlex.join(argv[:4])} ... exited with {result.returncode}: {result.stderr}")
    return result


# ---------------------------------------------------------------------------
# Command tails of many tokens.


def tail_size(args):
    """Bytes of the command tail hibiopen rebuilds from args: joined by single
    spaces, an argument with a space wrapped in double quotes."""
    return sum(len(a) + (2 if " " in a or not a else 0) for a in args) + len(args) - 1


def scaling_args(size):
    """Selector, application, extra arguments and pattern whose tail is size
    bytes: short options, numbered words, and every eighth a quoted pair."""
    head = [SELECTOR, "viewer"]
    extras = []
    total = tail_size(head + [PATTERN])
    i = 0
    while True:
        token = "two words" if i % 8 == 7 else ("-v" if i % 8 == 3 else f"arg{i}")
        added = len(token) + 1 + (2 if " " in token else 0)
        # Leave either nothing or room for a padding token (a space and a byte).
        if total + added != size and total + added > size - 2:
            break
        extras.append(token)
        total += added
        i += 1
    if total < size:  # pad to the exact size with one last token
        extras.append("p" * (size - total - 1))
    args = head + extras + [PATTERN]
    assert tail_size(args) == size, (tail_size(args), size)
    return args


# ---------------------------------------------------------------------------
# The tools, one measurement each.


def callgrind(argv, stage, toggle=None, extra_env=None, status=0):
    """Instructions executed by the process started with argv (not by what it
    starts): the total, or only those inside the function toggle. extra_env
    is added to the stage's environment; the process must end with status."""
    folder = stage.scratch
    options = ["--tool=callgrind", f"--callgrind-out-file={folder}/cg.%p"]
    if toggle:
        options.append(f"--toggle-collect={toggle}")
    process = subprocess.Popen(["valgrind", *options, *argv], cwd=stage.work,
                               env=stage.env(extra=extra_env), stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    _, errors = process.communicate()
    if process.returncode != status:
        fail(f"callgrind of {argv[0]} exited with {process.returncode}, not {status}:\n{errors}")
    out_file = f"{folder}/cg.{process.pid}"
    with open(out_file) as data:
        for line in data:
            if line.startswith("totals:") or line.startswith("summary:"):
                count = int(line.split()[1])
                break
        else:
            fail(f"no totals in {out_file}")
    for name in os.listdir(folder):  # also any left by a started child
        os.remove(os.path.join(folder, name))
    return count


def hyperfine(commands, stage, rounds, runs, warmup):
    """A Wall for each command. The runs are made in rounds, each command in
    turn in every round, so that a change of load on the machine during the
    measurement falls on all of them alike."""
    out_file = os.path.join(stage.scratch, "hyperfine.json")
    # Runs that end with another status than 0 (one that finds no file) are
    # timed all the same; every contender was checked before.
    argv = ["hyperfine", "-N", "--ignore-failure", "--warmup", str(warmup), "--runs", str(runs),
            "--style", "basic", "--export-json", out_file]
    argv += [shlex.join(c) for c in commands]
    times = [[] for _ in commands]
    cpu = [[] for _ in commands]
    for _ in range(rounds):
        result = subprocess.run(argv, cwd=stage.work, env=stage.env(), stdin=subprocess.DEVNULL,
                                stdout=sys.stderr)
        if result.returncode != 0:
            fail("hyperfine failed")
        with open(out_file) as data:
            for i, r in enumerate(json.load(data)["results"]):
                times[i] += r["times"]
                cpu[i].append(r["user"] + r["system"])
    return [Wall(statistics.median(t), statistics.mean(t), statistics.pstdev(t),
                 statistics.mean(c)) for t, c in zip(times, cpu)]


def peak_rss(argv, stage, runs):
    """Median over runs of GNU time's %M: the peak resident set in KiB."""
    out_file = os.path.join(stage.scratch, "time.txt")
    figures = []
    for _ in range(runs):
        subprocess.run(["/usr/bin/time", "-f", "%M", "-o", out_file, *argv], cwd=stage.work,
                       env=stage.env(), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=True)
        with open(out_file) as data:
            figures.append(int(data.read().split()[-1]))
    return statistics.median(figures)


def stripped_size(path, folder):
    copy = os.path.join(folder, "stripped")
    subprocess.run(["strip", "-o", copy, path], check=True)
    size = os.path.getsize(copy)
    os.remove(copy)
    return size


def sections_size(path):
    """text, data and bss as binutils' size counts them, or None."""
    result = subprocess.run(["size", path], capture_output=True, text=True)
    if result.returncode != 0:
        return None
    text, data, bss = (int(x) for x in result.stdout.splitlines()[1].split()[:3])
    return text, data, bss


def find_exe(repo, given):
    if given:
        if not os.path.isfile(given):
            fail(f"no such file: {given}")
        return given
    folder = os.path.join(repo, "build-mingw-i686")
    for where, _, files in os.walk(folder):
        for name in sorted(files):
            if name.lower() == "hibiopen.exe":
                return os.path.join(where, name)
    return None


def tool_version(argv):
    try:
        out = subprocess.run(argv, capture_output=True, text=True).stdout.strip()
    except OSError:
        return "?"
    return out.splitlines()[0] if out else "?"


def cpu_model():
    try:
        with open("/proc/cpuinfo") as info:
            for line in info:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor() or "?"


# ---------------------------------------------------------------------------
# Options, the contenders and their check.


def parse_options():
    """The Settings from the command line. An --exe that does not exist
    fails here, before anything is measured."""
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--hibiopen", required=True, help="the built program")
    parser.add_argument("--repo", required=True, help="the source tree (finds HIBIOPEN.EXE)")
    parser.add_argument("--exe", help="HIBIOPEN.EXE to size")
    parser.add_argument("--out", required=True, help="folder for results.md and the plot")
    parser.add_argument("--smoke", action="store_true", help="smallest sizes, few runs")
    parser.add_argument("--runs", type=int, help="hyperfine runs per command and round")
    parser.add_argument("--rounds", type=int, help="hyperfine rounds")
    options = parser.parse_args()
    smoke = options.smoke
    return Settings(
        hibiopen=os.path.abspath(options.hibiopen),
        repo=options.repo,
        exe=find_exe(options.repo, options.exe),
        out=options.out,
        smoke=smoke,
        rounds=options.rounds or (1 if smoke else 5),
        runs=options.runs or (3 if smoke else 60),
        warmup=1 if smoke else 30,
        rss_runs=1 if smoke else 7,
        sizes=SMOKE_SIZES if smoke else FULL_SIZES,
    )


def raise_stack_limit():
    """Makes room for the largest tail's arguments in every process started
    from here; returns the soft stack limit now in force."""
    unlimited = resource.RLIM_INFINITY
    soft, hard = resource.getrlimit(resource.RLIMIT_STACK)
    if soft != unlimited and soft < STACK_LIMIT:
        if hard != unlimited and hard < STACK_LIMIT:
            fail(f"the stack limit cannot be raised to {STACK_LIMIT // MIB} MiB (hard: {hard})")
        resource.setrlimit(resource.RLIMIT_STACK, (STACK_LIMIT, hard))
        soft = STACK_LIMIT
    return soft


def contender_runs(stage, hibiopen):
    """The argument vector of every run measured, by name."""
    return {
        "true": ["/bin/true"],
        "floor": [stage.spawn_floor, "xdg-open", stage.opened],
        "opener": [hibiopen, SELECTOR, PATTERN],
        "app": [hibiopen, SELECTOR, "viewer", PATTERN],
        "japanese": [hibiopen, SELECTOR, JAPANESE_PATTERN],
        "missing": [hibiopen, SELECTOR, MISSING_PATTERN],
        "shell": [SHELL_SCRIPT, PATTERN],
        "python": [PYTHON_SCRIPT, PATTERN],
    }


def check_contenders(stage, runs, size):
    """Fails unless every contender opens today's file, and unless hibiopen
    hands the application every extra argument of a tail of size bytes."""
    log("checking that every contender opens today's file")
    for name in ("opener", "floor", "shell", "python"):
        argv = runs[name]
        run_quietly(argv, stage, recording=True)
        got = stage.recorded("xdg-open")
        if got != [stage.opened]:
            fail(f"{os.path.basename(argv[0])} started xdg-open with {got}, "
                 f"not [{stage.opened!r}]")
    args = scaling_args(size)
    run_quietly([runs["opener"][0], *args], stage, recording=True)
    got = stage.recorded("viewer")
    expected = args[2:-1] + [stage.opened]
    if got != expected:
        fail(f"the viewer received {len(got or [])} arguments, not the {len(expected)} given")


# ---------------------------------------------------------------------------
# Measurements: each returns plain data.


def count_instructions(stage, runs):
    """A Count for /bin/true (also bound at start-up), the floor and each
    hibiopen run, by name."""
    log("counting instructions (callgrind)")
    counts = {
        "true": Count(callgrind(runs["true"], stage)),
        "true_bound_now": Count(callgrind(runs["true"], stage, extra_env=BIND_NOW)),
        "floor": Count(callgrind(runs["floor"], stage)),
    }
    for name in ("opener", "app", "japanese", "missing"):
        status = EXPECTED_STATUS.get(name, 0)
        counts[name] = Count(callgrind(runs[name], stage, status=status),
                             callgrind(runs[name], stage, toggle="main", status=status))
    return counts


def measure_scaling(stage, hibiopen, sizes, base_ir, base_bytes):
    """A ScalingRow for each tail size; the cost of a further byte is taken
    beyond a run of base_ir instructions with a tail of base_bytes."""
    log("counting instructions for long tails (callgrind)")
    rows = []
    for size in sizes:
        args = scaling_args(size)
        ir = callgrind([hibiopen, *args], stage)
        rows.append(ScalingRow(size, len(args), ir, ir / size,
                               (ir - base_ir) / (size - base_bytes)))
    return rows


def measure_walls(stage, runs, settings):
    """A Wall for /bin/true, the floor, two hibiopen runs and the scripts, by
    name."""
    log(f"timing (hyperfine, {settings.rounds} rounds of {settings.warmup} warm-up runs "
        f"and {settings.runs} runs each)")
    names = ["true", "floor", "opener", "missing", "shell", "python"]
    walls = hyperfine([runs[name] for name in names], stage, settings.rounds, settings.runs,
                      settings.warmup)
    return dict(zip(names, walls))


def measure_memory(stage, runs, settings):
    """Peak resident memory in KiB, by name; "largest_tail" is hibiopen with
    the largest tail of the scaling."""
    log("peak resident memory (GNU time)")
    largest = [settings.hibiopen, *scaling_args(settings.sizes[-1])]
    return {
        "true": peak_rss(runs["true"], stage, settings.rss_runs),
        "opener": peak_rss(runs["opener"], stage, settings.rss_runs),
        "largest_tail": peak_rss(largest, stage, settings.rss_runs),
        "shell": peak_rss(runs["shell"], stage, settings.rss_runs),
        "python": peak_rss(runs["python"], stage, settings.rss_runs),
    }


def measure_files(hibiopen, exe, scratch):
    """The sizes of hibiopen (as built and stripped) and of HIBIOPEN.EXE."""
    return Files(
        hibiopen=os.path.getsize(hibiopen),
        hibiopen_sections=sections_size(hibiopen),
        hibiopen_stripped=stripped_size(hibiopen, scratch),
        exe=exe,
        exe_size=os.path.getsize(exe) if exe else None,
        exe_sections=sections_size(exe) if exe else None,
    )


def measure(stage, runs, settings):
    """Every figure of the report, as Results."""
    instructions = count_instructions(stage, runs)
    base_bytes = tail_size(runs["app"][1:])
    scaling = measure_scaling(stage, settings.hibiopen, settings.sizes,
                              instructions["app"].total, base_bytes)
    walls = measure_walls(stage, runs, settings)
    memory = measure_memory(stage, runs, settings)
    files = measure_files(settings.hibiopen, settings.exe, stage.scratch)
    return Results(instructions, base_bytes, scaling, walls, memory, files)


def describe_machine(started, load_start, stack_limit):
    """The Machine, with the load average now as the load at the end."""
    return Machine(
        started=started,
        load_start=load_start,
        load_end=os.getloadavg()[0],
        cpu=cpu_model(),
        cores=os.cpu_count(),
        kernel=platform.release(),
        tools=[tool_version(["valgrind", "--version"]), tool_version(["hyperfine", "--version"]),
               f"Python {platform.python_version()}", tool_version(["g++", "--version"])],
        shell=os.path.realpath("/bin/sh"),
        stack_limit=stack_limit,
    )


# ---------------------------------------------------------------------------
# The report, written from the data alone.


def thousands(n):
    return f"{n:,.0f}"


def ratio(x):
    return f"{x:.2f}×"


def ms(seconds):
    return f"{seconds * 1e3:.2f} ms"


def size_text(n):
    return f"{n:,} bytes ({n / KIB:.1f} KiB)"


def human_size(n):
    return f"{n // MIB} MiB" if n >= MIB else f"{n // KIB} KiB"


def verdict(met):
    return "met" if met else "**missed**"


def sections_text(sections):
    if sections is None:
        return ""
    return "text {:,}, data {:,}, bss {:,}".format(*sections)


def plural(n, word):
    return f"{n} {word}{'s' if n != 1 else ''}"


def goal_rows(results, settings):
    """The goals as (figure, measured, goal, verdict) texts."""
    ir = results.instructions
    walls = results.walls
    ir_ratio = ir["opener"].total / ir["true_bound_now"].total
    wall_ratio = walls["opener"].median / walls["floor"].median
    per_byte = [row.per_further_byte for row in results.scaling]
    spread = max(per_byte) / min(per_byte)
    largest = results.scaling[-1]
    exe_size = results.files.exe_size
    sizes = settings.sizes
    return [
        ("wall time of a run ÷ the spawn floor (medians)", ratio(wall_ratio),
         f"≤ {GOAL_WALL:.2f}×", verdict(wall_ratio <= GOAL_WALL)),
        ("instructions of a run ÷ `/bin/true` bound the same way (both eagerly)",
         ratio(ir_ratio), f"≤ {GOAL_INSTRUCTIONS:.2f}×", verdict(ir_ratio <= GOAL_INSTRUCTIONS)),
        (f"instructions per tail byte, highest ÷ lowest "
         f"({human_size(sizes[0])} to {human_size(sizes[-1])})", ratio(spread),
         f"≤ {GOAL_SCALING:.2f}×", verdict(spread <= GOAL_SCALING)),
        (f"instructions per further tail byte at {human_size(largest.size)} (the scaling "
         f"table's last column)", f"{largest.per_further_byte:.1f}", f"≤ {GOAL_PER_BYTE}",
         verdict(largest.per_further_byte <= GOAL_PER_BYTE)),
        ("HIBIOPEN.EXE size ÷ 48 KiB",
         ratio(exe_size / EXE_BUDGET) if exe_size is not None else "not built", "≤ 1.00×",
         verdict(exe_size <= EXE_BUDGET) if exe_size is not None else "—"),
    ]


def goals_section(results, settings):
    walls = results.walls
    true, floor, opener = walls["true"].median, walls["floor"].median, walls["opener"].median
    lines = ["### Goals", "", "| figure | measured | goal | |", "|---|---|---|---|"]
    lines += ["| {} | {} | {} | {} |".format(*row) for row in goal_rows(results, settings)]
    lines += [
        "",
        "Comparisons, not goals (wall time, medians): the spawn floor is "
        f"{ratio(floor / true)} `/bin/true`, a run of hibiopen {ratio(opener / true)}; the same "
        f"job as a POSIX shell script takes {ratio(walls['shell'].median / opener)} hibiopen's "
        f"time, in Python 3 {ratio(walls['python'].median / opener)}.",
    ]
    return lines


def instructions_section(results):
    ir = results.instructions
    true = ir["true"].total
    rows = [
        ("`/bin/true`", ir["true"]),
        ("`/bin/true` bound at start-up (LD_BIND_NOW=1)", ir["true_bound_now"]),
        ("spawn floor: `bench/spawn_floor.cpp` starts `xdg-open` and does nothing else",
         ir["floor"]),
        (f"`hibiopen {SELECTOR} '{PATTERN}'`: finds today's file, starts `xdg-open`",
         ir["opener"]),
        (f"`hibiopen {SELECTOR} viewer '{PATTERN}'`: starts `viewer` on it", ir["app"]),
        (f"`hibiopen {SELECTOR} '{JAPANESE_PATTERN}'`: a pattern with Japanese (non-ASCII) "
         "bytes", ir["japanese"]),
        (f"`hibiopen {SELECTOR} '{MISSING_PATTERN}'`: no such file, so no start; the message "
         "goes to stderr, in the language that gettext chooses", ir["missing"]),
    ]
    lines = ["### Instructions (callgrind; hibiopen's own process, not the program it starts)",
             "", "| run | instructions | of which in `main` | ÷ `/bin/true` |",
             "|---|---:|---:|---:|"]
    for name, count in rows:
        in_main = f" {thousands(count.main)} " if count.main is not None else " "
        lines.append(f"| {name} | {thousands(count.total)} |{in_main}"
                     f"| {ratio(count.total / true)} |")
    lines += [
        "",
        "Every run here and below has the environment `PATH` (the stubs first), `HOME` and "
        "`LANG=C.UTF-8` (and `LD_BIND_NOW=1` where its row says so), and standard input from "
        "`/dev/null`. The stub `xdg-open` and `viewer` are copies of `/bin/true`.",
    ]
    return lines


def wall_section(results, settings):
    walls = results.walls
    true, opener = walls["true"].median, walls["opener"].median
    rows = [
        ("`/bin/true`", walls["true"]),
        ("spawn floor (`bench/spawn_floor.cpp` starting `xdg-open`)", walls["floor"]),
        (f"`hibiopen {SELECTOR} '{PATTERN}'`", walls["opener"]),
        (f"`hibiopen {SELECTOR} '{MISSING_PATTERN}'`: no such file, a message on stderr",
         walls["missing"]),
        ("`bench/open_today.sh` (POSIX shell)", walls["shell"]),
        ("`bench/open_today.py` (Python 3)", walls["python"]),
    ]
    lines = [f"### Wall time (hyperfine: {plural(settings.rounds, 'round')} of "
             f"{plural(settings.warmup, 'warm-up run')} and {settings.runs} runs of each)", "",
             "| run | median | mean ± σ | CPU, user + system | ÷ `/bin/true` | ÷ hibiopen |",
             "|---|---:|---:|---:|---:|---:|"]
    for name, wall in rows:
        lines.append(f"| {name} | {ms(wall.median)} | {ms(wall.mean)} ± {ms(wall.sd)} "
                     f"| {ms(wall.cpu)} | {ratio(wall.median / true)} "
                     f"| {ratio(wall.median / opener)} |")
    return lines


def scaling_section(results, machine):
    limit = machine.stack_limit
    stack_text = "unlimited" if limit == resource.RLIM_INFINITY else f"{limit // MIB} MiB"
    lines = ["### Scaling (callgrind; selector, `viewer`, many extra arguments, pattern)", "",
             "| tail | arguments | instructions | per tail byte | per byte beyond the "
             "3-argument run |",
             "|---|---:|---:|---:|---:|"]
    for row in results.scaling:
        lines.append(f"| {human_size(row.size)} | {thousands(row.arguments)} "
                     f"| {thousands(row.instructions)} | {row.per_byte:.1f} "
                     f"| {row.per_further_byte:.1f} |")
    lines += [
        "",
        f"The last column takes off the {thousands(results.instructions['app'].total)} "
        f"instructions of `hibiopen {SELECTOR} viewer '{PATTERN}'` ({results.base_bytes} tail "
        f"bytes), so it is the cost of each further byte. The tails go in as separate arguments "
        f"with the stack limit raised to {stack_text} (Linux allows argv and envp a quarter of "
        f"it, and 128 KiB for one argument); `viewer` receives every one of them.",
    ]
    return lines


def files_section(results, settings):
    files = results.files
    rows = [
        ("hibiopen (as built)", size_text(files.hibiopen),
         sections_text(files.hibiopen_sections), ""),
        ("hibiopen (stripped)", size_text(files.hibiopen_stripped), "", ""),
    ]
    if files.exe:
        where = os.path.abspath(files.exe)
        if where.startswith(os.path.abspath(settings.repo) + os.sep):
            where = os.path.relpath(where, settings.repo)
        rows.append((f"HIBIOPEN.EXE (`{where}`)", size_text(files.exe_size),
                     sections_text(files.exe_sections),
                     f"{ratio(files.exe_size / EXE_BUDGET)} of its 48 KiB goal: "
                     f"{verdict(files.exe_size <= EXE_BUDGET)}"))
    else:
        rows.append(("HIBIOPEN.EXE", "not built", "", "goal: 48 KiB at most"))
    lines = ["### Size and memory", "", "| file | size | sections (binutils `size`) | |",
             "|---|---:|---|---|"]
    lines += ["| {} | {} | {} | {} |".format(*row) for row in rows]
    lines += [
        "",
        "The ELF file grows by whole 4 KiB pages (its segments start on page boundaries), so "
        "a little more code can add 4 KiB to it; the sections show the real change.",
    ]
    return lines


def memory_section(results, settings):
    memory = results.memory
    rows = [
        ("/bin/true", memory["true"]),
        (f"hibiopen {SELECTOR} '{PATTERN}'", memory["opener"]),
        (f"hibiopen with the {human_size(settings.sizes[-1])} tail", memory["largest_tail"]),
        ("open_today.sh", memory["shell"]),
        ("open_today.py", memory["python"]),
    ]
    lines = [f"| run | peak resident memory (GNU time %M, median of {settings.rss_runs}) "
             "| ÷ `/bin/true` |", "|---|---:|---:|"]
    for name, kib in rows:
        lines.append(f"| {name} | {kib:,.0f} KiB | {ratio(kib / memory['true'])} |")
    return lines


def machine_line(machine, smoke):
    return (f"Measured {machine.started:%Y-%m-%d %H:%M} on {machine.cpu}, {machine.cores} "
            f"cores, Linux {machine.kernel}; load average {machine.load_start:.2f} at the start "
            f"and {machine.load_end:.2f} at the end"
            f"{' (smoke run: smallest sizes, few runs)' if smoke else ''}. "
            f"{', '.join(machine.tools)}; `/bin/sh` is {machine.shell}.")


def report_text(results, machine, settings):
    """The report's tables and texts in markdown, as printed."""
    sections = [
        goals_section(results, settings),
        instructions_section(results),
        wall_section(results, settings),
        scaling_section(results, machine),
        files_section(results, settings),
        memory_section(results, settings),
        [machine_line(machine, settings.smoke)],
    ]
    return "\n\n".join("\n".join(lines) for lines in sections) + "\n"


def write_scaling_data(path, scaling):
    with open(path, "w") as out:
        out.write("# tail_bytes arguments instructions per_byte per_further_byte\n")
        for row in scaling:
            out.write(f"{row.size} {row.arguments} {row.instructions} {row.per_byte:.3f} "
                      f"{row.per_further_byte:.3f}\n")


def plot_scaling(data_file, plot_file, scaling):
    """The plot of the cost of a further byte, with the scaling goal's
    ceiling: GOAL_SCALING times the lowest figure."""
    lowest = min(row.per_further_byte for row in scaling)
    subprocess.run(["gnuplot", "-e", f"datafile='{data_file}'; outfile='{plot_file}'; "
                    f"ceiling={GOAL_SCALING * lowest:.3f}; factor={GOAL_SCALING}", PLOT_SCRIPT],
                   check=True)


def write_results(results, machine, settings):
    """Writes results.md, scaling.dat and the plot into settings.out, and
    prints the report."""
    report = report_text(results, machine, settings)
    with open(os.path.join(settings.out, "results.md"), "w") as out:
        out.write("# hibiopen benchmark results\n\nWritten by `bench/run`; the plot is "
                  "[scaling.png](scaling.png).\n\n" + report)
    data_file = os.path.join(settings.out, "scaling.dat")
    write_scaling_data(data_file, results.scaling)
    plot_file = os.path.join(settings.out, "scaling.png")
    plot_scaling(data_file, plot_file, results.scaling)
    print(report)
    log(f"written: {settings.out}/results.md, {data_file}, {plot_file}")


def main():
    settings = parse_options()
    stack_limit = raise_stack_limit()
    started, load_start = datetime.datetime.now(), os.getloadavg()[0]
    os.makedirs(settings.out, exist_ok=True)
    with staged() as stage:
        runs = contender_runs(stage, settings.hibiopen)
        check_contenders(stage, runs, settings.sizes[0])
        results = measure(stage, runs, settings)
    write_results(results, describe_machine(started, load_start, stack_limit), settings)


if __name__ == "__main__":
    main()
