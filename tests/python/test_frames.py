"""kelmar.solve as pandas and numpy users call it: a DataFrame in, its other
columns copied through as the table mode copies them and its index kept;
pandas' missing values and masked entries not given; the result a mapping
of the elements, shown with its values, and picklable."""
import html
import math
import pickle

import numpy as np
import pandas as pd
import pytest

import kelmar

from conftest import EXAMPLES, run_table


def test_a_frame_in_and_out_as_the_table_mode_copies_columns():
    frame = pd.DataFrame({"id": ["x", "y", "z"], "φD": [48.5, 10, 0], "note": [1, 2, 3],
                          "φA": [40.5, 20, 0], "g": ["-74.75", "200", "30"]},
                         index=pd.Index([7, 8, 9], name="clé"))
    header, lines = run_table(["id", "φD", "note", "φA", "g"],
                              [[str(v) for v in row] for row in frame.itertuples(index=False)],
                              "--type", "Navigation orthodromique", "--config", EXAMPLES)
    for call in (lambda **kw: kelmar.solve(frame, **kw), lambda **kw: kelmar.solve(**frame, **kw)):
        out = call(type="Navigation orthodromique", config=EXAMPLES).to_pandas()
        # The table's columns and order: copied, the six elements, statut.
        assert list(out.columns) == header
        assert out.index.equals(frame.index)
        assert list(out["id"]) == ["x", "y", "z"] and list(out["note"]) == [1, 2, 3]
        assert list(out["statut"]) == [line[-1] for line in lines]
        assert kelmar._kelmar.format_number(out["Dist."][7]) == lines[0][header.index("Dist.")]


def test_both_solutions_repeat_the_index_and_the_copied_columns():
    frame = pd.DataFrame({"id": ["p", "q"], "a": [40, 10], "b": 50, "A": 30},
                         index=["r1", "r2"])
    out = kelmar.solve(frame, answer="both").to_pandas()
    assert list(out.index) == ["r1", "r1", "r2"]
    assert list(out["id"]) == ["p", "p", "q"]
    assert list(out.columns[-3:]) == ["statut", "solution", "row"]
    assert list(out["solution"]) == [1, 2, 0] and list(out["row"]) == [0, 0, 1]
    # A Series' index is kept too.
    series = kelmar.solve(a=pd.Series([40.0, 50.0], index=[5, 6]), b=50, A=30).to_pandas()
    assert list(series.index) == [5, 6]


MISSING = [
    pd.array([40, None], dtype="Int64"),
    pd.array([40.0, None], dtype="Float64"),
    pd.array(["40", None], dtype="string"),
    pd.Series([40.0, pd.NA], dtype=object),
    pd.Series(["40", pd.NaT], dtype=object),
    np.ma.masked_array([40.0, 99.0], mask=[False, True]),
    np.ma.masked_array(["40", "99"], mask=[False, True]),
    np.ma.masked_array([40, 99], mask=[False, True]),
]


@pytest.mark.parametrize("a", MISSING, ids=range(len(MISSING)))
def test_missing_values_and_masked_entries_are_not_given(a):
    t = kelmar.solve(a=a, b=50, A=30, answer="no")
    assert list(t.status) == ["ok", "Il faut 3 paramètres"]
    assert kelmar._kelmar.format_number(float(t.c[0])) == "11.9302072086094"
    assert math.isnan(t.a[1])


def test_bools_of_pandas_are_refused():
    for a in (pd.Series([True, False]), pd.array([True, None], dtype="boolean")):
        with pytest.raises(TypeError, match="pas un booléen"):
            kelmar.solve(a=a, b=50, A=30)


def test_the_result_is_a_mapping_of_the_elements():
    t = kelmar.solve(φ=[40.0, 50.0], δ=20, AHL=30, type="Triangle de position",
                     config=EXAMPLES)
    names = ["h", "δ", "φ", "AHL", "Z", "q"]
    assert list(t) == names and list(t.keys()) == names
    assert [name for name, _ in t.items()] == names
    assert dict(t)["Z"] is t.B and t["b"] is t["δ"] and "φ" in t and "x" not in t
    frame = pd.DataFrame(t)
    assert list(frame.columns) == names and frame["φ"].tolist() == [40.0, 50.0]
    with pytest.raises(KeyError, match="« x » n'est pas un élément"):
        t["x"]


def test_repr_and_html_show_values():
    t = kelmar.solve(a=[40, 10, 50, 60], b=50, A=30, answer="no")
    text = repr(t)
    assert "c=[11.9302072086094 nan 91.8093745466767 …]" in text
    assert "statut=['ok', 'Pas de solution', 'ok', …]" in text
    shown = t._repr_html_()
    assert "<th>statut</th>" in shown and "<td>11.9302072086094</td>" in shown
    assert "<td>Pas de solution</td>" in shown
    relation = kelmar.solve(a=90, b=90, A=90)._repr_html_()
    assert "<td>%s</td>" % html.escape(kelmar.solve(a=90, b=90, A=90).relations[2]) in relation


def test_results_pickle():
    frame = pd.DataFrame({"id": [1, 2], "a": [40, 200], "b": 50, "A": 30}, index=[3, 4])
    t = kelmar.solve(frame, answer="both")
    again = pickle.loads(pickle.dumps(t))
    assert again.to_pandas().equals(t.to_pandas())
    assert list(again.status) == list(t.status)
