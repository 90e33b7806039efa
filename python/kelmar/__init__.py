"""Kelmar : résolution exacte de triangles sphériques, depuis Python.

    >>> import kelmar
    >>> t = kelmar.solve(a=40, b=50, A=30, answer="no")
    >>> float(t.c)
    11.930207208609...

Trois des six éléments (côtés a b c, angles opposés A B C, en degrés) sont
donnés comme nombres, textes degrés°minutes°secondes ('45°30°15') ou
tableaux numpy de ceux-ci, diffusés ensemble ; chaque triangle est saisi et
résolu comme une ligne de « kelmar-solve --table », sur tous les cœurs, et
les éléments reviennent en tableaux float64 : les nombres mêmes dont le mode
tableau écrit le texte.

solve()    résout des triangles (un seul, ou des tableaux entiers)
figure()   le SVG de la figure d'un triangle résolu
types()    les titres des types de résolution du fichier Kelmar.cnf
"""
import math
import os

import numpy as _np

from . import _kelmar

__all__ = ["solve", "figure", "types", "Triangles"]

_SAMPLES = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                         _kelmar.SAMPLES_FROM_PACKAGE))
_INT64_MAX = _np.iinfo(_np.int64).max
_MAX_JOBS = 4096


def types(config=None):
    """Les titres des types de résolution, dans l'ordre du fichier.

    config : le fichier des types ; sans lui, Kelmar.cnf du répertoire
    courant, sinon de ~/.config/kelmar/ (ou $XDG_CONFIG_HOME/kelmar/), sinon
    l'exemple installé, comme kelmar-solve --list-types. Un fichier illisible
    lève OSError.
    """
    return _kelmar.titles(_path(config), _SAMPLES)


def solve(elements=None, /, *, answer="yes", type=None, config=None, jobs=None, limits=False,
          **named):
    """Résout des triangles sphériques ; rend un objet Triangles.

    Les éléments donnés sont nommés par leur lettre (a b c A B C) ou, avec
    type, par leur nom dans ce type (φ=38.9) ; un nom qui n'est pas un
    identificateur Python se donne dans le dictionnaire elements
    (kelmar.solve({"Dist.": 60}, ...)). Ils sont saisis dans l'ordre donné,
    comme les colonnes du mode tableau. Chaque valeur est :
      - un nombre : un float est saisi comme le texte le plus court qui se
        relit en ce même double (la forme de repr(), sans le « .0 » d'un
        entier : 0.1 est saisi « 0.1 », 40.0 « 40 ») ; un entier en décimal ;
        un float32 est d'abord converti en float64 ;
      - un texte, lu comme dans la fenêtre : '45.5', '45°30°15', avec les
        règles de complément et de signe du type ;
      - NaN, None ou '' : élément non donné, comme une case vide ;
      - un tableau (ou une liste) de ces valeurs ; les tableaux sont diffusés
        ensemble comme numpy le fait.

    answer : "yes" (oui) ou "no" (non), la réponse aux questions (orientation
    des angles signés, cas ambigu) comme --answer, ou une suite de réponses
    posées à tour de rôle, puis oui ; "both" : les deux solutions du cas
    ambigu, comme --both (voir Triangles.solution et Triangles.row).
    type : le titre d'un type de résolution (sans lui : « Triangle
    sphérique ») ; config : son fichier (voir types()).
    jobs : triangles résolus à la fois (par défaut un par cœur ; 1 : sur le
    fil appelant) ; le résultat ne dépend pas de jobs. Le verrou global de
    Python est relâché pendant le calcul.
    limits : True, comme kelmar-solve --limits : 0 et 180 (après complément
    et signe) sont acceptés, un angle signé hors de ]−180, 180] est pris
    modulo 360, et un triangle aplati ou dont deux sommets sont confondus ou
    opposés est résolu comme la limite des triangles voisins ; un élément
    que la limite laisse ouvert est NaN, sa relation dans relations.

    Un triangle sans solution n'est pas une exception : son statut, celui du
    mode tableau, le dit (« Pas de solution », « Il faut 3 paramètres »...,
    ou les cases refusées : « a « 1,5 » illisible : ... »). Un appel incorrect
    (élément inconnu, type introuvable, formes incompatibles, valeur d'un
    autre genre) lève ValueError ou TypeError, un fichier de types illisible
    OSError, avec le message en français.
    """
    answers, both = _answers(answer)
    jobs = _jobs(jobs)
    chosen = _kelmar.Type(type, _path(config), _SAMPLES)
    given = _given(chosen, elements, named)
    arrays = [(k, name, _as_array(name, value)) for k, name, value in given]
    shape = _shape(arrays)
    rows = math.prod(shape)
    columns = [_column(k, name, array, shape) for k, name, array in arrays]
    lines = _kelmar.solve(chosen, columns, rows, answers, both, jobs, _limits(limits))
    call = None
    if shape == ():
        call = (elements, named, answer, type, config, limits)
    return Triangles(shape, both, tuple(chosen.labels), lines, call)


def figure(elements=None, /, *, answer="yes", type=None, config=None, limits=False, **named):
    """Le SVG de la figure d'un triangle (un texte), comme kelmar-solve --svg.

    Les éléments, answer, type, config et limits comme pour solve(), une seule valeur
    par élément. Avec answer="both", les deux solutions du cas ambigu sont
    dessinées ; sans solution, la sphère vide et le message. Dans un carnet,
    un triangle seul rendu par solve() se montre ainsi de lui-même.
    """
    answers, both = _answers(answer)
    chosen = _kelmar.Type(type, _path(config), _SAMPLES)
    entries = []
    for _, name, value in _given(chosen, elements, named):
        array = _as_array(name, value)
        if array.size != 1:
            raise ValueError("figure : une seule valeur par élément, %d pour %s"
                             % (array.size, name))
        entries.append((name, array.reshape(()).item()))
    return _kelmar.figure(chosen, entries, answers, both, _limits(limits))


class Triangles:
    """Les triangles résolus par solve().

    a, b, c, A, B, C : tableaux float64, les nombres mêmes dont le mode
        tableau écrit le texte, dans les conventions du type (complément,
        signe) ; NaN pour une relation ou un champ vide. Sans
        answer="both", ils ont la forme des données diffusées (shape) ;
        avec, une ligne par solution (voir row).
    t["φ"], t["a"] : le tableau d'un élément par son nom ou sa lettre.
    names : les six noms des éléments dans le type.
    status : par ligne, le statut du mode tableau : « ok », le message, ou
        les cases refusées (« a « 200 » hors limites : ... ») ; ok : status
        == « ok ».
    relations : tableau d'objets de forme (..., 6), le texte de la relation
        d'un élément indéterminé à son élément opposé (« = C »), sinon None.
    solution : avec answer="both", 1 ou 2 (0 pour une ligne sans solution) ;
        sans, 0.
    row : l'indice (à plat) du triangle donné de chaque ligne.
    """

    def __init__(self, shape, both, names, lines, call):
        self.shape = shape
        self.names = names
        self._both = both
        self._lines = lines
        self._count = lines["lines"]
        self._out = (self._count,) if both else shape
        self._values = [v.reshape(self._out) for v in lines["values"]]
        self._call = call
        self._status = self._ok = self._relations = None

    a = property(lambda self: self._values[0], doc="côté a")
    b = property(lambda self: self._values[1], doc="côté b")
    c = property(lambda self: self._values[2], doc="côté c")
    A = property(lambda self: self._values[3], doc="angle A")
    B = property(lambda self: self._values[4], doc="angle B")
    C = property(lambda self: self._values[5], doc="angle C")

    def __getitem__(self, name):
        if name in self.names:
            return self._values[self.names.index(name)]
        if isinstance(name, str) and len(name) == 1 and name in "abcABC":
            return self._values["abcABC".index(name)]
        raise KeyError("%s n'est pas un élément (%s)" % (_kelmar.quoted(str(name)),
                                                         " ".join(self.names)))

    def __len__(self):
        return self._count

    @property
    def status(self):
        if self._status is None:
            status = _np.full(self._count, "ok", dtype=object)
            status[self._lines["failed_lines"]] = self._lines["failed_statuses"]
            self._status = status.reshape(self._out)
        return self._status

    @property
    def ok(self):
        if self._ok is None:
            ok = _np.ones(self._count, dtype=bool)
            ok[self._lines["failed_lines"]] = False
            self._ok = ok.reshape(self._out)
        return self._ok

    @property
    def relations(self):
        if self._relations is None:
            relations = _np.empty((self._count, 6), dtype=object)
            relations[self._lines["relation_lines"],
                      self._lines["relation_elements"]] = self._lines["relation_texts"]
            self._relations = relations.reshape(self._out + (6,))
        return self._relations

    @property
    def solution(self):
        if self._both:
            return self._lines["solution"]
        return _np.zeros(self.shape, dtype=_np.int8)

    @property
    def row(self):
        if self._both:
            return self._lines["row"]
        return _np.arange(self._count, dtype=_np.int64).reshape(self.shape)

    def __repr__(self):
        if self._call is None or self._count != 1:
            return "Triangles(forme=%r, lignes=%d, ok=%d)" % (
                self.shape, self._count, int(_np.count_nonzero(self.ok)))
        flat = [v.reshape(-1)[0] for v in self._values]
        relations = self.relations.reshape(-1, 6)[0]
        fields = ", ".join(
            "%s=%s" % (name, repr(relations[k]) if relations[k] is not None
                       else "nan" if math.isnan(flat[k]) else _kelmar.format_number(flat[k]))
            for k, name in enumerate(self.names))
        return "Triangles(%s, statut=%r)" % (fields, str(self.status.reshape(-1)[0]))

    def _repr_svg_(self):
        """La figure du triangle seul (dans un carnet) ; rien pour des tableaux."""
        if self._call is None:
            return None
        elements, named, answer, type, config, limits = self._call
        return figure(elements, answer=answer, type=type, config=config, limits=limits, **named)


def _path(config):
    return None if config is None else os.fspath(config)


def _answers(answer):
    words = {"yes": True, "oui": True, "no": False, "non": False}
    if isinstance(answer, str):
        if answer == "both":
            return [], True
        if answer in words:
            return [words[answer]], False
        raise ValueError("answer : %s : yes, no ou both attendu" % _kelmar.quoted(answer))
    try:
        listed = list(answer)
    except TypeError:
        raise TypeError("answer : yes, no, both ou une suite de yes et no attendu") from None
    for one in listed:
        if not isinstance(one, str) or one not in words:
            raise ValueError("answer : %s : yes ou no attendu dans la suite"
                             % _kelmar.quoted(str(one)))
    return [words[one] for one in listed], False


def _limits(limits):
    if not isinstance(limits, (bool, _np.bool_)):
        raise TypeError("limits : True ou False attendu")
    return bool(limits)


def _jobs(jobs):
    if jobs is None:
        return 0
    if isinstance(jobs, bool) or not isinstance(jobs, int) or not 1 <= jobs <= _MAX_JOBS:
        raise ValueError("jobs : un nombre entier de 1 à %d attendu" % _MAX_JOBS)
    return jobs


def _given(chosen, elements, named):
    """(element index, name, value) of the call's elements, in the order given."""
    items = list(dict(elements).items()) if elements is not None else []
    items += named.items()
    given, seen = [], {}
    for name, value in items:
        if not isinstance(name, str):
            raise TypeError("nom d'élément : un texte attendu, pas %r" % (name,))
        k = chosen.index(name)
        if k in seen:
            raise ValueError("l'élément %s est donné deux fois (%s et %s)"
                             % ("abcABC"[k], _kelmar.quoted(seen[k]), _kelmar.quoted(name)))
        seen[k] = name
        given.append((k, name, value))
    return given


def _as_array(name, value):
    try:
        array = _np.asarray(value)
    except ValueError:
        # A ragged list, whose rows numpy cannot stack.
        raise ValueError("valeur de %s : un nombre, un texte ou un tableau régulier attendu"
                         % name) from None
    if array.dtype.kind == "b":
        raise TypeError("valeur de %s : un nombre ou un texte attendu, pas un booléen" % name)
    if array.dtype.kind not in "fiuUSO":
        raise TypeError("valeur de %s : un nombre ou un texte attendu, pas %s"
                        % (name, array.dtype))
    return array


def _shape(arrays):
    try:
        return tuple(_np.broadcast_shapes(*(array.shape for _, _, array in arrays)))
    except ValueError:
        shapes = ", ".join("%s %r" % (name, array.shape) for _, name, array in arrays)
        raise ValueError("les formes des valeurs ne se diffusent pas ensemble : " + shapes) from None


def _column(k, name, array, shape):
    """The column of one element for _kelmar.solve, one value per row."""
    kind = array.dtype.kind
    if kind == "u" and array.size and array.max() > _INT64_MAX:
        kind = "O"
    if kind in "fiu":
        dtype = _np.float64 if kind == "f" else _np.int64
        data = _np.ascontiguousarray(_np.broadcast_to(array.astype(dtype, copy=False), shape))
        return (k, name, "f" if kind == "f" else "i", data.reshape(-1), None)
    # Texts (or mixed objects): each value of the array typed once, before it is
    # broadcast, then indexed per row.
    base = array.astype(object).reshape(-1)
    index = _np.arange(base.size, dtype=_np.int64).reshape(array.shape)
    data = _np.ascontiguousarray(_np.broadcast_to(index, shape))
    return (k, name, "t", data.reshape(-1), base)
