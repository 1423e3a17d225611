#!/usr/bin/env python3
"""Times the Python library fluids' Clamond solution of the Colebrook equation per
call, over the same kind of inputs as the C++ friction benchmarks: 1024 cases with
the Reynolds number log-uniform over 2100..1e8 and the relative roughness uniform
over 0..0.05. Prints a JSON object.

Each figure is the best of seven timings of the loop with the call, less the best of
the same loop without it (the Python loop is not charged to the solver, the call's own
overhead is), by the wall clock and by the process's CPU time."""
import json
import math
import random
import sys
import time
import timeit

import fluids
from fluids.friction import Clamond

rng = random.Random(1)
cases = [(math.exp(rng.uniform(math.log(2100.0), math.log(1e8))), rng.uniform(0.0, 0.05))
         for _ in range(1024)]


def with_call():
    for re, ed in cases:
        Clamond(re, ed)


def without_call():
    for re, ed in cases:
        pass


def per_call(timer):
    """Best of 7 timings of 200 passes over the cases, per call, in ns."""
    number, repeat = 200, 7
    call = min(timeit.repeat(with_call, number=number, repeat=repeat, timer=timer))
    loop = min(timeit.repeat(without_call, number=number, repeat=repeat, timer=timer))
    return (call - loop) / (number * len(cases)) * 1e9, loop / (number * len(cases)) * 1e9


wall, wall_loop = per_call(time.perf_counter)
cpu, cpu_loop = per_call(time.process_time)
json.dump({"fluids_version": fluids.__version__,
           "python": sys.version.split()[0],
           "clamond_ns": wall,
           "clamond_cpu_ns": cpu,
           "loop_only_ns": wall_loop,
           "check": Clamond(1e5, 1e-4)}, sys.stdout, indent=1)
print()
