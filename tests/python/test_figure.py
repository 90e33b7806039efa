"""kelmar.figure is kelmar-solve --svg's figure, and a triangle solved alone
shows it in a notebook."""
import pytest

import kelmar

from conftest import EXAMPLES, run_single


@pytest.mark.parametrize("args, call", [
    (["a=40", "b=50", "A=30"], dict(a=40, b=50, A=30)),
    (["a=40", "b=50", "A=30", "--both"], dict(a=40, b=50, A=30, answer="both")),
    (["a=40", "b=50", "A=30", "--answer", "no"], dict(a=40, b=50, A=30, answer="no")),
    (["a=10", "b=20", "c=40"], dict(a=10, b=20, c=40)),  # no solution: the message
    (["--type", "Triangle de position", "--config", EXAMPLES, "δ=20°30", "φ=45", "AHL=-30"],
     {"δ": "20°30", "φ": 45, "AHL": -30, "type": "Triangle de position", "config": EXAMPLES}),
    # westward: the triangle mirrored by its signs
    (["--type", "Navigation orthodromique", "--config", EXAMPLES, "φD=48.85", "φA=40.71",
      "g=-76.36"],
     {"φD": 48.85, "φA": 40.71, "g": -76.36, "type": "Navigation orthodromique",
      "config": EXAMPLES}),
])
def test_figure_is_the_single_calls_svg(scratch, args, call):
    run_single(*args, "--svg", "figure.svg")
    expected = (scratch / "figure.svg").read_text(encoding="utf-8")
    assert kelmar.figure(**call) == expected
    assert kelmar.solve(**call)._repr_svg_() == expected


def test_only_a_single_triangle_has_a_figure():
    assert kelmar.solve(a=[40, 50], b=50, C=60)._repr_svg_() is None
    with pytest.raises(ValueError, match="une seule valeur par élément, 2 pour a"):
        kelmar.figure(a=[40, 50], b=50, C=60)
    with pytest.raises(ValueError, match="Débordement en virgule flottante"):
        kelmar.figure(a="1E400", b=50, C=60)
