"""Boundaries solved as limits (kelmar.solve(limits=True), kelmar-solve
--limits) on the rows of real data that textbook triangles never are: a leg
along a meridian or across the pole, a longitude difference beyond 180,
coincident and opposite points, a point at a pole, a star on the meridian or
at the zenith. The answers are GeographicLib's GeodSolve on the unit sphere
and erfa's hd2ae and hd2pa; an element the limit leaves open has no number,
and its relation holds for the libraries' own choice where they make one."""
import math
import shutil
import subprocess

import numpy as np
import pytest

import kelmar
from kelmar import _kelmar

from conftest import EXAMPLES, run_single, run_table

NAVIGATION = "Navigation orthodromique"
HORIZONTAL = "Coordonnées horizontales"

# φD, φA, g
ROUTES = [
    (10, 40, 0), (40, 10, 0), (-30, 20, 0),                 # along a meridian
    (10, 40, 180), (10, 40, -180), (-20, -50, 180),         # across a pole
    (50, -30, 180),
    (10, 40, 200), (10, 40, -200), (10, 40, 390),           # g taken modulo 360
    (90, 40, 30), (90, -40, -100), (-90, 20, 45),           # from a pole
    (40, 90, 30), (40, -90, -120),                          # to a pole
    (40, 40, 0), (40, 40, 360), (-90, -90, 10),             # coincident points
    (40, -40, 180), (90, -90, 70),                          # opposite points
    (90, 90, 30),                                           # both at the pole
    (38.5, -20, -74.75),                                    # an ordinary route
]

# φ, δ, AH
STARS = [
    (40, 10, 0), (40, 60, 0), (-30, 10, 0),                 # on the meridian
    (40, 70, 180), (40, 10, 180), (40, 10, -180),           # lower culmination
    (40, 10, 200), (40, 10, -200), (40, 10, 380),           # AH taken modulo 360
    (90, 30, 50), (-90, -30, 50),                           # observer at a pole
    (40, 90, 30), (40, -90, 30),                            # star at a pole
    (40, 40, 0), (-20, -20, 0),                             # at the zenith
    (40, -40, 180),                                         # at the nadir
    (48.5, 20, 35),                                         # an ordinary star
]


def wrapped(x):
    """x in (−180, 180]."""
    r = math.fmod(x, 360)
    if r > 180:
        r -= 360
    if r <= -180:
        r += 360
    return r


def same_angle(x, y):
    return abs(wrapped(x - y)) < 1e-9


def related(relation, values):
    """The value of a written relation ('= 180 - Rf', '= Rf - 30') for the
    elements' values by name."""
    assert relation.startswith("= "), relation
    words = relation[2:].split(" ")
    total, sign = 0.0, 1
    for i, word in enumerate(words):
        if i % 2:
            assert word in "+-", relation
            sign = 1 if word == "+" else -1
            continue
        s = sign
        if word.startswith("-") and len(word) > 1:
            s, word = -s, word[1:]
        total += s * (values[word] if word in values else float(word))
    return total


def geodesics(routes):
    """GeodSolve -i on the unit sphere: azi1, azi2 and the arc, in degrees."""
    lines = "".join("%r 0 %r %r\n" % (d, a, g) for d, a, g in routes)
    done = subprocess.run([shutil.which("GeodSolve"), "-i", "-e", "1", "0", "-a", "-p", "12"],
                          input=lines.encode(), capture_output=True, check=True)
    return [tuple(float(x) for x in line.split()) for line in done.stdout.decode().splitlines()]


@pytest.mark.skipif(shutil.which("GeodSolve") is None, reason="GeodSolve (geographiclib-tools)")
def test_routes_as_geodsolve_solves_them():
    d, a, g = (np.array(column, dtype=float) for column in zip(*ROUTES))
    t = kelmar.solve(φD=d, φA=a, g=g, type=NAVIGATION, config=EXAMPLES, limits=True)
    assert t.ok.all(), t.status[~t.ok]
    k = {name: i for i, name in enumerate(t.names)}
    for i, (route, (azi1, azi2, arc)) in enumerate(zip(ROUTES, geodesics(ROUTES))):
        dist, ri, rf = (float(t[name][i]) for name in ("Dist.", "Ri", "Rf"))
        assert abs(dist - arc) < 1e-9, route
        values = {"Dist.": dist, "φD": route[0], "φA": route[1], "g": wrapped(route[2]),
                  "Ri": azi1, "Rf": azi2}
        for name, mine, theirs in (("Ri", ri, azi1), ("Rf", rf, azi2)):
            relation = t.relations[i, k[name]]
            if relation is None:
                assert same_angle(mine, theirs), (route, name, mine, theirs)
            else:
                # Open at coincident or opposite points, or at a pole: GeodSolve's
                # azimuths are one of the routes the relation allows.
                assert math.isnan(mine), (route, name)
                assert same_angle(related(relation, values), theirs), (route, name, relation)


def test_stars_as_erfa_places_them():
    erfa = pytest.importorskip("erfa")
    phi, dec, ha = (np.array(column, dtype=float) for column in zip(*STARS))
    t = kelmar.solve(φ=phi, δ=dec, AH=ha, type=HORIZONTAL, config=EXAMPLES, limits=True)
    assert t.ok.all(), t.status[~t.ok]
    k = {name: i for i, name in enumerate(t.names)}
    r = math.pi / 180
    az, el = erfa.hd2ae(ha * r, dec * r, phi * r)
    pa = erfa.hd2pa(ha * r, dec * r, phi * r)
    for i, star in enumerate(STARS):
        assert abs(float(t["z"][i]) - (90 - el[i] / r)) < 1e-9, star
        vertical = float(t["z"][i]) in (0, 180)
        for name, theirs in (("Az", az[i] / r - 180), ("q", pa[i] / r)):
            mine = float(t[name][i])
            if vertical:
                # erfa's azimuth at the zenith or the nadir is its convention
                # (atan2(0, 0)), not a limit: open here, tied to the other
                # open element.
                assert math.isnan(mine) and t.relations[i, k[name]] is not None, star
            else:
                assert t.relations[i, k[name]] is None, (star, name)
                assert same_angle(mine, theirs), (star, name, mine, theirs)
    assert t.relations[STARS.index((40, 40, 0)), k["Az"]] == "= q"
    assert t.relations[STARS.index((40, -40, 180)), k["Az"]] == "= 180 - q"


def test_the_table_mode_and_the_single_call_honour_the_flag():
    header = ["φD", "φA", "g"]
    rows = [[repr(x) for x in route] for route in ROUTES]
    t = kelmar.solve(φD=[r[0] for r in ROUTES], φA=[r[1] for r in ROUTES],
                     g=[r[2] for r in ROUTES], type=NAVIGATION, config=EXAMPLES, limits=True)
    out, lines = run_table(header, rows, "--limits", "--type", NAVIGATION, "--config", EXAMPLES)
    for i, line in enumerate(lines):
        assert line[-1] == "ok", line
        for name in ("Dist.", "Ri", "Rf"):
            text = line[out.index(name)]
            relation = t.relations[i, t.names.index(name)]
            if relation is not None:
                assert text == relation
            else:
                assert text == _kelmar.format_number(float(t[name][i]))
    # Without the flag, the window's rule: 0 and 180 refused, g beyond 180 too.
    t = kelmar.solve(φD=[10, 10, 10], φA=40, g=[0, 180, 200], type=NAVIGATION, config=EXAMPLES)
    assert all("« %s » hors limites" % g in s for g, s in zip((0, 180, 200), t.status))
    code, out, _ = run_single("--limits", "--type", NAVIGATION, "--config", EXAMPLES,
                              "φD=10", "φA=40", "g=180")
    assert code == 0 and out.splitlines()[:3] == ["a\t130", "b\t40", "c\t10"]
    with pytest.raises(TypeError, match="limits"):
        kelmar.solve(a=1, b=2, c=2, limits="oui")
    # A triangle solved alone draws its figure with the same rule.
    one = kelmar.solve(φD=10, φA=40, g=180, type=NAVIGATION, config=EXAMPLES, limits=True)
    assert "130°" in one._repr_svg_() and "Il faut" not in one._repr_svg_()
