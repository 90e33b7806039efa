"""What the tests of the Python module share: the built kelmar-solve, run on a
table or a single call in a scratch directory that no user's Kelmar.cnf
reaches, and the sample configuration."""
import math
import os
import subprocess

import pytest

SOLVE = os.environ["KELMAR_SOLVE"]
EXAMPLES = os.environ["KELMAR_EXAMPLE_CONFIG"]
LETTERS = "abcABC"


@pytest.fixture(autouse=True)
def scratch(tmp_path, monkeypatch):
    """Every test runs in a fresh directory, without the user's types."""
    monkeypatch.chdir(tmp_path)
    monkeypatch.setenv("XDG_CONFIG_HOME", str(tmp_path / "nonexistent"))
    return tmp_path


def run_table(header, rows, *options):
    """kelmar-solve --table on the rows (lists of cell texts): the output's
    header and lines, each a list of cells."""
    text = "\t".join(header) + "\n" + "".join("\t".join(row) + "\n" for row in rows)
    done = subprocess.run([SOLVE, "--table", *options], input=text.encode(),
                          capture_output=True, check=False)
    assert done.returncode in (0, 1), done.stderr.decode()
    lines = done.stdout.decode().splitlines()
    return lines[0].split("\t"), [line.split("\t") for line in lines[1:]]


def run_single(*args):
    done = subprocess.run([SOLVE, *args], capture_output=True, check=False)
    return done.returncode, done.stdout.decode(), done.stderr.decode()


def columns(header, rows):
    """The table's cells as the module's elements: one list per column."""
    return {name: [row[i] for row in rows] for i, name in enumerate(header)}


def same_bits(x, y):
    """Equal doubles, NaN equal to NaN."""
    return (math.isnan(x) and math.isnan(y)) or (x == y and math.copysign(1, x) ==
                                                 math.copysign(1, y))
