"""kelmar.solve against kelmar-solve --table on the same inputs: the numbers
are the very doubles whose text the table prints, the statuses, solution
numbers and relations are its columns; then broadcasting, types by title
with their element names, threads, and the refusals of a bad call."""
import concurrent.futures
import math
import pathlib
import pickle
import random
import re
import signal
import subprocess
import sys
import time
import types

import numpy as np
import pytest

import kelmar
from kelmar import _kelmar

ROOT = pathlib.Path(__file__).resolve().parents[2]

from conftest import EXAMPLES, LETTERS, columns, run_single, run_table, same_bits


def check_against_table(t, header, lines, both=False):
    """Each line of t is the table's line: numbers, relations, statuses."""
    names = header[:6]
    assert t.names == tuple(names)
    assert len(t) == len(lines)
    values = [t[name].reshape(-1) for name in names]
    relations = t.relations.reshape(-1, 6)
    status = t.status.reshape(-1)
    for i, line in enumerate(lines):
        fields = line[:6]
        assert status[i] == line[-1], (i, line)
        if both:
            assert t.solution[i] == (int(line[6]) if line[6] else 0)
        for k, text in enumerate(fields):
            x = float(values[k][i])
            if text.startswith("="):
                assert math.isnan(x) and relations[i, k] == text, (i, k, line)
            elif text == "":
                assert math.isnan(x) and relations[i, k] is None, (i, k, line)
            elif "°" in text:
                assert not math.isnan(x) and relations[i, k] is None
            elif math.isinf(float(text)):
                # Kept after the entry's overflow fault: no number.
                assert math.isnan(x) and relations[i, k] is None
            else:
                # The double prints as the table's text (a given element's
                # text is what was typed: the double it reads as).
                assert _kelmar.format_number(x) == _kelmar.format_number(float(text))
                assert relations[i, k] is None


MIXED = [
    # ordinary masks, the ambiguous case, relations, and every kind of error row
    ["48", "71", "63", "", "", ""],
    ["40", "50", "", "30", "", ""],
    ["", "50", "", "30", "", "100"],
    ["90", "90", "", "90", "", ""],
    ["40°30", "", "", "30", "", "100"],
    ["10", "20", "40", "", "", ""],            # no solution
    ["40", "50", "", "", "", ""],              # too few
    ["40", "50", "", "30", "20", ""],          # too many
    ["", "", "", "60", "50", "70"],            # a fault of the script
    ["1E400", "50", "", "30", "", ""],         # a fault of the entry
    ["1,5", "50", "", "30", "", ""],           # refused: unreadable
    ["200", "50", "", "30", "", ""],           # refused: out of range
    ["40", "50", "60", "1,5", "", ""],         # refused beside three givens: never ok
    ["0.0001", "179.9999", "90", "", "", ""],
]


@pytest.mark.parametrize("answer, options", [("yes", ["--answer", "yes"]),
                                             ("no", ["--answer", "no"]),
                                             ("both", ["--both"])])
def test_texts_as_the_table_gives_them(answer, options):
    header, lines = run_table(LETTERS, MIXED, *options)
    t = kelmar.solve(columns(LETTERS, MIXED), answer=answer)
    check_against_table(t, header, lines, both=answer == "both")
    # A row with a refused cell has the refusal as its status.
    refused = [s.split(" : ")[0] for s in t.status.reshape(-1) if "«" in s]
    assert refused == ["a « 1,5 » illisible", "a « 200 » hors limites", "A « 1,5 » illisible"]
    if answer == "both":
        assert list(t.row) == [i for i, row in enumerate(MIXED) for _ in
                               range(1 + (i == 1))]
        assert list(t.solution[:3]) == [1, 1, 2]


def test_sought_numbers_print_as_the_table_prints_them():
    """The numbers a table prints with 15 digits come out of the module as the
    doubles that printed them, in a signed type with complements."""
    rng = random.Random(17)
    rows = []
    for _ in range(300):
        dec, phi, ha = rng.uniform(-80, 80), rng.uniform(-80, 80), rng.uniform(-179, 179)
        rows.append([repr(dec), repr(phi), repr(ha)])
    typed = {"δ": [r[0] for r in rows], "φ": [r[1] for r in rows], "AHL": [r[2] for r in rows]}
    header, lines = run_table(["δ", "φ", "AHL"], rows, "--type", "Triangle de position",
                              "--config", EXAMPLES)
    t = kelmar.solve(typed, type="Triangle de position", config=EXAMPLES)
    assert t.ok.all()
    for name in ("h", "Z", "q"):
        k = header.index(name)
        assert [_kelmar.format_number(x) for x in t[name]] == [line[k] for line in lines]
    # Floats typed as their shortest text: the same doubles as those texts.
    numbers = kelmar.solve({name: [float(x) for x in v] for name, v in typed.items()},
                           type="Triangle de position", config=EXAMPLES)
    for k in range(6):
        assert numbers._values[k].tobytes() == t._values[k].tobytes()


def test_numbers_of_the_single_call_and_floats_typed_shortest():
    _, out, _ = run_single("a=0.1", "b=40", "C=100.25")
    expected = dict(line.split("\t") for line in out.splitlines())
    t = kelmar.solve(a=0.1, b=40.0, C=100.25)
    assert t.shape == () and t.a.shape == () and t.status == "ok"
    assert float(t.a) == 0.1 and float(t.b) == 40.0
    for k in "cAB":
        assert _kelmar.format_number(float(t[k])) == expected[k]
    # Integers, numpy scalars and texts type the same fields.
    for a, b in [(np.float32(0.5), 40), ("0.5", np.int64(40)), (0.5, "40°")]:
        u = kelmar.solve(a=a, b=b, C=100.25)
        assert float(u.c) == float(kelmar.solve(a=0.5, b=40, C=100.25).c)
    # A float given reads as typed (40, not 40.0000…), in the figure's one count of decimals.
    assert ">a</tspan> = 40.00°" in kelmar.figure(a=40.0, b=50, C=60)


def test_broadcasting_and_missing_values():
    a = np.array([[30.0], [40.0], [50.0]])
    b = np.array([50.0, 60.0, np.nan, 70.0])
    t = kelmar.solve(a=a, b=b, C="60°30")
    assert t.shape == (3, 4) and t.c.shape == (3, 4) and t.relations.shape == (3, 4, 6)
    for i in range(3):
        for j in range(4):
            one = kelmar.solve(a=float(a[i, 0]), b=float(b[j]), C="60°30")
            assert same_bits(float(t.c[i, j]), float(one.c))
            assert t.status[i, j] == one.status
    assert (t.status[:, 2] == "Il faut 3 paramètres").all()
    assert list(t.row[1]) == [4, 5, 6, 7]
    none = kelmar.solve(a=[40, None], b=[50, ""], A=30, answer="no")
    assert list(none.status) == ["ok", "Il faut 3 paramètres"]
    empty = kelmar.solve(a=np.zeros((0, 3)), b=50, A=30)
    assert empty.shape == (0, 3) and len(empty) == 0


def test_types_by_title_with_their_element_names():
    assert kelmar.types(EXAMPLES) == ["Triangle de position", "Navigation orthodromique",
                                      "Coordonnées horizontales"]
    header, lines = run_table(["φD", "φA", "g"], [["48.5", "40.5", "-74.75"]], "--type",
                              "Navigation orthodromique", "--config", EXAMPLES)
    t = kelmar.solve(φD=48.5, φA=40.5, g=-74.75, type="Navigation orthodromique",
                     config=EXAMPLES)
    check_against_table(t, header, lines)
    # A name that is no identifier, and letters, which come first.
    u = kelmar.solve({"Dist.": t["Dist."].item()}, b="40.5", φD=48.5, answer="no",
                     type="Navigation orthodromique", config=EXAMPLES)
    assert _kelmar.format_number(float(u["g"])) == _kelmar.format_number(-74.75)


@pytest.mark.parametrize("value, typed", [
    (2.5e15, "2500000000000000"),  # the fixed notation's bound taken as 1e15
    (1e16, "1e+16"),
    (-1.5e-5, "-1.5e-05"),
    ("\ud800", "\\ud800"),        # a lone surrogate failed the whole call
    (b"\xff", "\\xff"),           # bytes that are no UTF-8 failed the whole call
])
def test_a_value_is_typed_as_its_refusal_quotes_it(value, typed):
    t = kelmar.solve(a=[value, 40], b=50, A=30, answer="no")
    assert t.status[0].startswith("a « %s » " % typed)
    assert t.status[1] == "ok"


def test_statuses_share_their_strings():
    t = kelmar.solve(a=[40, 200, 40, 200, 40], b=50, A=30, answer="no")
    assert len({id(s) for s in t.status}) == 2


def test_same_result_for_any_number_of_threads():
    rng = np.random.default_rng(5)
    n = 5000  # several blocks of rows
    a, b, A = rng.uniform(1, 179, n), rng.uniform(1, 179, n), rng.uniform(1, 179, n)
    a[::97] = np.nan
    for answer in ("no", "both"):
        results = [kelmar.solve(a=a, b=b, A=A, answer=answer, jobs=jobs)
                   for jobs in (1, 3, None)]
        first = results[0]
        assert (~first.ok).any() and first.ok.any()
        for other in results[1:]:
            for k in range(6):
                assert first._values[k].tobytes() == other._values[k].tobytes()
            assert list(first.status) == list(other.status)
            assert first.solution.tobytes() == other.solution.tobytes()
            assert first.row.tobytes() == other.row.tobytes()
            assert pickle.dumps(first.relations) == pickle.dumps(other.relations)


def test_freed_results_lend_their_buffers_and_only_those():
    # The arrays of a call of many rows are made on the buffers of freed
    # results: one still seen through a view must not be lent, and a lent one
    # (holding another call's values, maybe longer) is wholly written.
    rng = np.random.default_rng(11)
    n = 20_000  # buffers of this size are kept
    a, b, C = (rng.uniform(1, 179, n) for _ in range(3))
    first = kelmar.solve(a=a, b=b, C=C, jobs=1)
    expected = [v.copy() for v in first._values]
    seen = first.c[5:]
    del first
    other = kelmar.solve(a=b, b=C, C=a, jobs=1)
    assert seen.tobytes() == expected[2][5:].tobytes()
    del other
    for rows in (n, n - n // 8):
        again = kelmar.solve(a=a[:rows], b=b[:rows], C=C[:rows], jobs=1)
        assert [v.tobytes() for v in again._values] == [v[:rows].tobytes() for v in expected]
        del again
    assert seen.tobytes() == expected[2][5:].tobytes()


@pytest.mark.parametrize("given", [
    dict(a=60, b=50, C=70),
    dict(a=60.5, b="50°30", C=70),
    dict(a=40.0, b=50, A=30.0),   # two solutions
    dict(a=90, b=90, A=90),       # relations
    dict(a=2 ** 70, b=50, C=70),  # an integer beyond int64, typed in decimal
    dict(a="1,5", b=50, C=70),    # refused
    dict(a=60, b=50),             # too few
])
def test_one_triangle_of_plain_values_as_a_row_of_arrays(given):
    # A call of plain values is solved on the type's kept worker, in turn
    # with other answers and limits; each as the first row of a table too
    # long to be solved on it says.
    rows = 1100
    for answer in ("yes", "no", "both", "no", "yes"):
        for limits in (False, True):
            one = kelmar.solve(**given, answer=answer, limits=limits)
            table = kelmar.solve(**{k: np.array([v] * rows, dtype=object)
                                    for k, v in given.items()}, answer=answer, limits=limits)
            n = one._count
            assert one.shape == () and one.names == table.names
            for k in range(6):
                assert one._values[k].tobytes() == table._values[k][:n].tobytes()
            assert list(np.ravel(one.status)) == list(table.status[:n])
            assert np.ravel(one.relations).tolist() == np.ravel(table.relations[:n]).tolist()
            if answer == "both":
                assert one.solution.tobytes() == table.solution[:n].tobytes()


def test_a_type_file_changed_between_calls_is_read_again(scratch):
    config = scratch / "Types.cnf"
    config.write_text("Essai\np,q,r,P,Q,R\n......\n...\nInformation\n")
    assert kelmar.solve(p=40, q=50, P=30, type="Essai", config=config).names[0] == "p"
    config.write_text("Essai\nx,q,r,P,Q,R\n......\n...\nInformation, plus longue\n")
    assert kelmar.solve(x=40, q=50, P=30, type="Essai", config=config).names[0] == "x"


def test_failed_rows_with_both_where_they_are_in_later_blocks():
    # Lines of a later block were shifted by the wrong block's count.
    a = np.full(1100, 40.0)
    a[1050] = 200
    t = kelmar.solve(a=a, b=50, A=30, answer="both", jobs=2)
    failed = [int(t.row[i]) for i in np.flatnonzero(~t.ok)]
    assert failed == [1050]
    assert len(t) == 2 * 1100 - 1


@pytest.mark.parametrize("call, error, message", [
    (dict(x=40), ValueError, "« x » n'est pas un élément (a b c A B C)"),
    (dict(a=40, answer="peut-être"), ValueError, "answer : « peut-être » : yes, no ou both"),
    (dict(a=40, jobs=0), ValueError, "jobs : un nombre entier de 1 à 4096 attendu"),
    (dict(a=True), TypeError, "valeur de a : un nombre ou un texte attendu, pas un booléen"),
    # Python's bool refused the same way wherever it is.
    (dict(a=[40, True]), TypeError, "valeur de a : un nombre ou un texte attendu, pas un booléen"),
    (dict(a=["40", True]), TypeError, "valeur de a : un nombre ou un texte attendu, pas un "
                                      "booléen"),
    (dict(a=np.array([True, 40.0], dtype=object), b=50, A=30), TypeError,
     "valeur de a : un nombre ou un texte attendu, pas un booléen"),
    (dict(a=np.array([np.True_, 40.0], dtype=object)), TypeError,
     "valeur de a : un nombre ou un texte attendu, pas un booléen"),
    (dict(a=40, jobs=True), ValueError, "jobs : un nombre entier de 1 à 4096 attendu"),
    (dict(a=40, type=3), TypeError,
     "type : le titre d'un type de résolution (un texte) attendu, pas int"),
    (dict(a=40, config=3), TypeError, "config : un chemin de fichier attendu, pas int"),
    # A config that does not exist was ignored without a type.
    (dict(a=40, config="absent.cnf"), OSError, "absent.cnf : Fichier introuvable."),
    (dict(a=[{}]), TypeError, "valeur de a : un nombre ou un texte attendu, pas dict"),
    (dict(a=[1, 2, 3], b=[1, 2]), ValueError,
     "les formes des valeurs ne se diffusent pas ensemble : a (3,), b (2,)"),
    (dict(a=40, type="Absent", config=EXAMPLES), ValueError,
     "type « Absent » introuvable dans " + EXAMPLES + " ; types disponibles : "
     "« Triangle de position », « Navigation orthodromique », « Coordonnées horizontales »"),
    (dict(c=40, φ=40, type="Triangle de position", config=EXAMPLES), ValueError,
     "l'élément c est donné deux fois (« c » et « φ »)"),
    (dict(x=40, type="Triangle de position", config=EXAMPLES), ValueError,
     "« x » n'est pas un élément (a b c A B C, ou h δ φ AHL Z q)"),
    (dict(a=40, type="Essai", config="absent.cnf"), OSError,
     "absent.cnf : Fichier introuvable."),
])
def test_bad_calls_raise_with_the_french_message(call, error, message):
    with pytest.raises(error) as raised:
        kelmar.solve(**call)
    assert str(raised.value).startswith(message)


def test_numpy_integers_where_python_ints_go():
    t = kelmar.solve(a=np.int64(40), b=np.uint8(50), A=30, jobs=np.int64(2), answer="no")
    assert _kelmar.format_number(float(t.c)) == "11.9302072086094"


def test_type_file_where_kelmar_solve_finds_it(scratch):
    (scratch / "Kelmar.cnf").write_text("Essai\np,q,r,P,Q,R\n......\n...\nInformation\n")
    assert kelmar.types() == ["Essai"]
    t = kelmar.solve(p=40, q=50, P=30, type="Essai", answer="no")
    assert t.names == ("p", "q", "r", "P", "Q", "R")
    assert _kelmar.format_number(float(t["r"])) == "11.9302072086094"
    with pytest.raises(ValueError, match="introuvable dans Kelmar.cnf"):
        kelmar.solve(p=40, type="Autre")


def test_the_sample_from_the_build_tree_and_the_places_looked_in(scratch, monkeypatch):
    assert kelmar.__version__ == re.search(r"project\(Kelmar VERSION ([0-9.]+)",
                                           (ROOT / "CMakeLists.txt").read_text()).group(1)
    assert "Navigation orthodromique" in kelmar.types()
    monkeypatch.setattr(kelmar, "_SAMPLES", str(scratch / "no-sample"))
    with pytest.raises(OSError) as raised:
        kelmar.solve(a=40, type="Navigation orthodromique")
    assert str(raised.value) == (
        "Kelmar.cnf : Fichier introuvable.\nKelmar.cnf cherché dans %s (répertoire courant), "
        "%s, %s" % (scratch, scratch / "nonexistent" / "kelmar", scratch / "no-sample"))


def test_ctrl_c_stops_a_long_solve():
    """SIGINT to a process in a long solve: KeyboardInterrupt from the call,
    and the module solves again at once."""
    child = subprocess.Popen([sys.executable, "-c", """
import numpy as np, kelmar
a = np.full(5_000_000, 40.0)  # some seconds on one thread
print("solving", flush=True)
try:
    kelmar.solve(a=a, b=50, A=30, answer="no", jobs=1)
    print("not interrupted", flush=True)
except KeyboardInterrupt:
    print("interrupted", kelmar.solve(a=40, b=50, A=30, answer="no").c, flush=True)
    raise
"""], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    assert child.stdout.readline() == "solving\n"
    time.sleep(0.5)
    child.send_signal(signal.SIGINT)
    out, err = child.communicate(timeout=120)
    assert out == "interrupted 11.930207208609389\n"
    assert err.rstrip().endswith("KeyboardInterrupt")
    assert child.returncode == -signal.SIGINT


def observed(t):
    """What a caller sees of a result, in its types, shapes and bits."""
    seen = [t.shape, t.names, len(t), list(t), repr(t), t._repr_html_()]
    seen += [(name, v.dtype, v.shape, v.tobytes()) for name, v in t.items()]
    seen += [(v.dtype, v.shape, v.tolist()) for v in (t.status, t.ok, t.relations, t.solution,
                                                       t.row)]
    return seen


PLAIN_CALLS = [
    # (elements, named, options) of one triangle of plain values
    (None, dict(a=60, b=50, C=70), {}),
    (None, dict(a=60.5, b="50°30", C=70), dict(answer="no")),
    (None, dict(a=40.0, b=50, A=30.0), dict(answer="both")),     # two solutions
    (None, dict(a=40.0, b=50, A=30.0), dict(answer=["no"])),
    (None, dict(a=90, b=90, A=90), {}),                          # relations
    (None, dict(a=90, b=90, A=90), dict(answer="both")),
    (None, dict(a=10, b=20, c=40), dict(answer="both")),         # no solution
    (None, dict(a="1,5", b=50, C=70), {}),                       # refused
    (None, dict(a="\ud800", b=50, C=70), {}),                    # refused, quoted escaped
    (None, dict(a=-2 ** 63, b=50, C=70), {}),                    # int64's bound, out of range
    (None, dict(a=60, b=50), {}),                                # too few
    (None, {}, {}),                                              # none
    (None, dict(a=float("nan"), b=50, c=60, A=30), {}),          # NaN: not given
    (None, dict(a=0, b=180, C=70), dict(limits=True)),
    ({"Dist.": 30.5}, dict(φD=48.5, g=-74.75),
     dict(type="Navigation orthodromique", config=EXAMPLES)),
    (None, dict(δ=20, φ=45.25, AHL="-30°15"), dict(type="Triangle de position", config=EXAMPLES)),
]


@pytest.mark.parametrize("elements, named, options", PLAIN_CALLS)
def test_a_triangle_of_plain_values_as_the_general_path_gives_it(elements, named, options,
                                                                   monkeypatch):
    # The same call given as a mapping that is no dict goes the general way.
    general = kelmar.solve(types.MappingProxyType({**(elements or {}), **named}), **options)
    with monkeypatch.context() as patched:
        patched.setattr(_kelmar, "solve", None)  # the native call of one triangle alone
        fast = kelmar.solve(elements, **named, **options)
    assert observed(fast) == observed(general)
    assert observed(pickle.loads(pickle.dumps(fast))) == observed(fast)
    assert fast._repr_svg_() == general._repr_svg_()


def test_a_name_in_the_dict_and_as_keyword_is_refused():
    # Merged into one dict for the native call, the second would have hidden the first.
    with pytest.raises(ValueError) as raised:
        kelmar.solve({"a": 40}, a=50, b=60, C=70)
    assert str(raised.value) == "l'élément a est donné deux fois (« a » et « a »)"


def test_plain_calls_from_several_threads_as_from_one():
    # One call at a time has the type's kept worker; the others build their own.
    calls = [(call[1], call[2]) for call in PLAIN_CALLS if call[0] is None]
    expected = [observed(kelmar.solve(**named, **options)) for named, options in calls]

    def run(start):
        return [observed(kelmar.solve(**calls[i % len(calls)][0], **calls[i % len(calls)][1]))
                == expected[i % len(calls)] for i in range(start, start + 150)]

    with concurrent.futures.ThreadPoolExecutor(4) as pool:
        assert all(all(same) for same in pool.map(run, range(4)))
