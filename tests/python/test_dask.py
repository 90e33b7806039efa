"""kelmar.solve on dask: arrays in give lazy arrays out, one solving task per
block, the very doubles of a numpy call; a DataFrame is solved partition by
partition; and the same calls run on a cluster of worker processes."""
import dask
import dask.array as da
import dask.dataframe as dd
import numpy as np
import pandas as pd
import pytest

import kelmar

A = np.linspace(1, 179, 2000)
B = np.linspace(179, 1, 2000)


def check_same(t, numpy_call):
    values, status = dask.compute(list(t.values()), t.status)
    for got, expected in zip(values, numpy_call.values()):
        assert got.tobytes() == expected.tobytes()
    assert list(status.reshape(-1)) == list(numpy_call.status.reshape(-1))


def test_dask_arrays_solve_lazily_one_task_per_block(monkeypatch):
    calls = []
    solve_block = kelmar._solve_block
    monkeypatch.setattr(kelmar, "_solve_block",
                        lambda *blocks, **kw: calls.append(1) or solve_block(*blocks, **kw))
    t = kelmar.solve(a=da.from_array(A, chunks=500), b=B, C="60°30", answer="no")
    assert calls == [] and isinstance(t.c, da.Array) and t.c.chunks == ((500,) * 4,)
    with dask.config.set(scheduler="synchronous"):
        check_same(t, kelmar.solve(a=A, b=B, C="60°30", answer="no"))
    assert len(calls) == 4
    # Two dimensions, broadcast together, with relations (= C where A = 90).
    angles = np.linspace(80, 100, 5)
    grid = kelmar.solve(a=90, b=da.from_array(np.full((4, 1), 90.0), chunks=2),
                        A=da.from_array(angles, chunks=3))
    expected = kelmar.solve(a=90, b=np.full((4, 1), 90.0), A=angles)
    relations = grid.relations.compute()
    assert relations.shape == (4, 5, 6) and relations[3, 2, 2] == "= C"
    assert (relations == expected.relations).all()
    check_same(grid, expected)


@pytest.mark.parametrize("call, error, message", [
    (dict(a=da.from_array(A), b=50, C=60, answer="both"), ValueError,
     'answer="both" : pas avec des tableaux dask'),
    (dict(a=da.from_array(A > 90), b=50, C=60), TypeError,
     "valeur de a : un nombre ou un texte attendu, pas un booléen"),
])
def test_bad_calls_on_dask_arrays_raise_before_any_block_is_solved(call, error, message):
    with pytest.raises(error) as raised:
        kelmar.solve(**call)
    assert str(raised.value).startswith(message)


def test_a_dask_frame_is_solved_partition_by_partition():
    frame = pd.DataFrame({"id": np.arange(2000), "a": A, "b": 50.0, "A": 30.0})
    solved = kelmar.solve(dd.from_pandas(frame, npartitions=4), answer="both")
    assert isinstance(solved, dd.DataFrame) and solved.npartitions == 4
    out = solved.compute()
    expected = kelmar.solve(frame, answer="both").to_pandas()
    assert out.drop(columns="row").equals(expected.drop(columns="row"))


def test_on_a_cluster_of_worker_processes():
    distributed = pytest.importorskip("distributed")
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                  dashboard_address=None) as cluster, \
            distributed.Client(cluster):
        t = kelmar.solve(a=da.from_array(A, chunks=500), b=B, C=60, answer="no", jobs=1)
        check_same(t, kelmar.solve(a=A, b=B, C=60, answer="no"))
        frame = pd.DataFrame({"a": A, "b": B, "C": 60.0}, index=np.arange(2000) * 3)
        out = kelmar.solve(dd.from_pandas(frame, npartitions=3), answer="no").compute()
        assert out.equals(kelmar.solve(frame, answer="no").to_pandas())
