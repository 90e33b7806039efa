"""Kelmar : résolution exacte de triangles sphériques, depuis Python.

    >>> import kelmar
    >>> t = kelmar.solve(a=40, b=50, A=30, answer="no")
    >>> float(t.c)
    11.930207208609...

Trois des six éléments (côtés a b c, angles opposés A B C, en degrés) sont
donnés comme nombres, textes degrés°minutes°secondes ('45°30°15'), tableaux
numpy, colonnes pandas ou tableaux dask de ceux-ci, diffusés ensemble ; chaque
triangle est saisi et résolu comme une ligne de « kelmar-solve --table », sur
tous les cœurs, et les éléments reviennent en tableaux float64 : les nombres
mêmes dont le mode tableau écrit le texte.

solve()    résout des triangles (un seul, des tableaux entiers, un DataFrame)
figure()   le SVG de la figure d'un triangle résolu
types()    les titres des types de résolution du fichier Kelmar.cnf
__version__  la version de Kelmar
"""
import html
import math
import operator
import os
import sys

import numpy as _np

from . import _kelmar

__all__ = ["solve", "figure", "types", "Triangles", "__version__"]

__version__ = _kelmar.VERSION

_HERE = os.path.dirname(os.path.abspath(__file__))
_INT64_MAX = _np.iinfo(_np.int64).max
_MAX_JOBS = 4096
# Integers a float64 holds exactly: pandas' Int64 columns go as float64
# within them (the same text typed: 40.0 is typed « 40 »).
_EXACT_INTEGERS = 2 ** 53
_OK = "ok"
_BOOL = "valeur de %s : un nombre ou un texte attendu, pas un booléen"
# What a block of a dask array solves into: the six elements, the status and
# the relations, read out field by field.
_RECORD = _np.dtype([("e%d" % k, _np.float64) for k in range(6)] +
                    [("status", object), ("relations", object, (6,))])


def _samples():
    """The folder of the sample Kelmar.cnf: the source's examples in the build
    tree, else <prefix>/share/kelmar beside the package's prefix (an install,
    a venv)."""
    if os.path.realpath(_HERE) == os.path.realpath(_kelmar.BUILD_PACKAGE):
        return _kelmar.BUILD_SAMPLES
    return os.path.normpath(os.path.join(_HERE, _kelmar.SAMPLES_FROM_PACKAGE))


_SAMPLES = _samples()


def types(config=None):
    """Les titres des types de résolution, dans l'ordre du fichier.

    config : le fichier des types ; sans lui, Kelmar.cnf du répertoire
    courant, sinon de ~/.config/kelmar/ (ou $XDG_CONFIG_HOME/kelmar/), sinon
    l'exemple installé, comme kelmar-solve --list-types. Un fichier illisible
    lève OSError ; quand aucun Kelmar.cnf n'est trouvé, le message dit où il
    a été cherché.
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
        entier : 0.1 est saisi « 0.1 », 40.0 « 40 ») ; un entier (de Python
        ou de numpy) en décimal ; un float32 est d'abord converti en float64 ;
      - un texte, lu comme dans la fenêtre : '45.5', '45°30°15', avec les
        règles de complément et de signe du type ; un texte qui n'est pas de
        l'UTF-8 ('\\ud800', b'\\xff') est refusé dans sa ligne, illisible ;
      - NaN, None, '', pd.NA ou NaT, une case masquée d'un tableau masqué :
        élément non donné, comme une case vide ;
      - un tableau (ou une liste, une colonne pandas) de ces valeurs ; les
        tableaux sont diffusés ensemble comme numpy le fait. Un booléen est
        refusé (TypeError), où qu'il soit.

    elements peut être un DataFrame pandas : ses colonnes aux noms des
    éléments sont lues, les autres recopiées telles quelles, comme le mode
    tableau recopie les siennes (voir Triangles.to_pandas(), qui garde aussi
    son index) ; kelmar.solve(**df) fait de même. Un DataFrame dask rend un
    DataFrame dask, celui de to_pandas() résolu partition par partition (row y
    est le rang dans la partition, l'index dit la ligne) ; des tableaux dask
    rendent
    un Triangles dont les tableaux sont des tableaux dask paresseux, une tâche
    par bloc.

    answer : "yes" (oui) ou "no" (non), la réponse aux questions (orientation
    des angles signés, cas ambigu) comme --answer, ou une suite de réponses
    posées à tour de rôle, puis oui ; "both" : les deux solutions du cas
    ambigu, comme --both (voir Triangles.solution et Triangles.row).
    type : le titre d'un type de résolution (sans lui : « Triangle
    sphérique ») ; config : son fichier (voir types()), qui doit exister même
    sans type.
    jobs : triangles résolus à la fois (par défaut un par cœur ; 1 : sur un
    seul fil) ; le résultat ne dépend pas de jobs. Le verrou global de
    Python est relâché pendant le calcul, et Ctrl-C l'interrompt
    (KeyboardInterrupt) entre deux blocs de lignes.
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
    # The call's options as given, for the calls made again per block or
    # partition of dask data and for the figure of a single triangle.
    options = {"answer": answer, "type": type, "config": config, "limits": limits}
    answers, both = _answers(answer)
    threads = 0 if jobs is None else _jobs(jobs)
    if type is not None:
        _check_type(type)
    # One triangle of plain values (floats, integers, texts) by keyword or in
    # a dict: solved and made into its Triangles in one native call, which
    # leaves any other call (None back) to the general path below, the same
    # row typed the same way.
    chosen = None
    if (limits is False or limits is True) and (elements is None or elements.__class__ is dict):
        chosen, labels = _chosen_type(type, config)
        plain = named
        if elements:
            plain = {**elements, **named}
            if len(plain) != len(elements) + len(named):
                plain = None  # a name in both, refused below
        if plain is not None:
            t = _kelmar.solve_one(chosen, plain, answers, both, limits, labels, Triangles,
                                  (elements, named, options))
            if t is not None:
                return t
    dd = sys.modules.get("dask.dataframe")
    if dd is not None and isinstance(elements, dd.DataFrame):
        return _solve_dask_frame(elements, jobs=jobs, **options)
    if chosen is None:
        chosen, labels = _chosen_type(type, config)
    items, index = _items(elements, named)
    given, copied = _given(chosen, items)
    da = _dask_arrays([value for _, _, value in given])
    if da is not None:
        return _solve_dask_arrays(da, chosen, given, jobs=jobs, **options)
    arrays = [(k, name, _as_array(name, value)) for k, name, value in given]
    frame_rows = [len(index)] if index is not None else []
    shape = _shape(arrays, frame_rows)
    rows = math.prod(shape)
    columns = [_column(k, name, array, shape) for k, name, array in arrays]
    lines = _kelmar.solve(chosen, columns, rows, answers, both, threads, _limits(limits))
    call = (elements, named, options) if shape == () else None
    if index is None:
        index = _series_index([value for _, _, value in given], shape)
    copied = [(name, _copied_values(name, value, shape)) for name, value in copied]
    return Triangles(shape, both, labels, lines, call, copied, index)


def figure(elements=None, /, *, answer="yes", type=None, config=None, limits=False, **named):
    """Le SVG de la figure d'un triangle (un texte), comme kelmar-solve --svg.

    Les éléments, answer, type, config et limits comme pour solve(), une seule valeur
    par élément. Avec answer="both", les deux solutions du cas ambigu sont
    dessinées ; sans solution, la sphère vide et le message. Dans un carnet,
    un triangle seul rendu par solve() se montre ainsi de lui-même.
    """
    answers, both = _answers(answer)
    _check_type(type)
    chosen = _kelmar.Type(type, _path(config), _SAMPLES)
    entries = []
    items, _ = _items(elements, named)
    given, _ = _given(chosen, items, copy=False)
    for _, name, value in given:
        array = _as_array(name, value)
        if array.size != 1:
            raise ValueError("figure : une seule valeur par élément, %d pour %s"
                             % (array.size, name))
        entries.append((name, array.reshape(()).item()))
    return _kelmar.figure(chosen, entries, answers, both, _limits(limits))


class Triangles(dict):
    """Les triangles résolus par solve(), un dictionnaire de leurs éléments.

    a, b, c, A, B, C : tableaux float64, les nombres mêmes dont le mode
        tableau écrit le texte, dans les conventions du type (complément,
        signe) ; NaN pour une relation ou un champ vide. Sans
        answer="both", ils ont la forme des données diffusées (shape) ;
        avec, une ligne par solution (voir row).
    t["φ"], t["a"] : le tableau d'un élément par son nom ou sa lettre ;
        keys(), items(), values(), list(t), dict(t) : les six éléments sous
        les noms du type (pd.DataFrame(t) pour des données à une dimension).
    len(t) : le nombre de lignes.
    names : les six noms des éléments dans le type.
    status, ok, relations, solution, row : voir chacun.
    to_pandas() : un DataFrame, avec les colonnes recopiées et l'index d'un
        DataFrame donné.

    Un Triangles se pickle ; avec des tableaux dask en entrée, ses tableaux
    sont des tableaux dask paresseux (dask.compute(t.a, t.status)).
    """

    # What a call's result holds beside its fields (_kelmar.solve_one makes
    # a triangle of plain values without __init__, with these as they are).
    _copied = ()
    _index = None
    _lazy = False
    _status = _ok = _relations = None

    def __init__(self, shape, both, names, lines, call, copied=(), index=None):
        self.shape = shape
        self.names = names
        self._both = both
        self._lines = lines
        self._count = lines["lines"]
        self._out = (self._count,) if both else shape
        self._values = [v.reshape(self._out) for v in lines["values"]]
        dict.__init__(self, zip(names, self._values))
        self._call = call
        self._copied = list(copied)
        self._index = index
        self._lazy = False
        self._status = self._ok = self._relations = None

    a = property(lambda self: self._values[0], doc="côté a")
    b = property(lambda self: self._values[1], doc="côté b")
    c = property(lambda self: self._values[2], doc="côté c")
    A = property(lambda self: self._values[3], doc="angle A")
    B = property(lambda self: self._values[4], doc="angle B")
    C = property(lambda self: self._values[5], doc="angle C")

    def _element(self, name):
        if name in self.names:
            return self.names.index(name)
        if isinstance(name, str) and len(name) == 1 and name in "abcABC":
            return "abcABC".index(name)
        return -1

    def __getitem__(self, name):
        """Le tableau d'un élément, par son nom dans le type ou sa lettre."""
        k = self._element(name)
        if k < 0:
            raise KeyError("%s n'est pas un élément (%s)" % (_kelmar.quoted(str(name)),
                                                             " ".join(self.names)))
        return self._values[k]

    def __contains__(self, name):
        return self._element(name) >= 0

    def __iter__(self):
        """Les six noms des éléments, comme les clés d'un dictionnaire."""
        return iter(self.names)

    def keys(self):
        """Les six noms des éléments dans le type, dans l'ordre a b c A B C."""
        return dict.keys(self)

    def values(self):
        """Les six tableaux des éléments, dans l'ordre de keys()."""
        return dict.values(self)

    def items(self):
        """Les couples (nom, tableau) des six éléments."""
        return dict.items(self)

    def get(self, name, default=None):
        """Le tableau de l'élément name, ou default s'il n'en est pas un."""
        k = self._element(name)
        return self._values[k] if k >= 0 else default

    def __len__(self):
        """Le nombre de lignes (non celui des éléments, qui sont six)."""
        return self._count

    __hash__ = None

    def __eq__(self, other):
        return self is other

    @property
    def status(self):
        """Par ligne, le statut du mode tableau (tableau d'objets) : « ok », le
        message (« Pas de solution »...), ou les cases refusées (« a « 200 »
        hors limites : ... »). Un seul objet « ok » pour toutes les lignes, et
        un par message distinct."""
        if self._status is None:
            status = _np.empty(self._count, dtype=object)
            status.fill(_OK)
            status[self._lines["failed_lines"]] = self._lines["failed_statuses"]
            self._status = status.reshape(self._out)
        return self._status

    @property
    def ok(self):
        """Par ligne, True quand le statut est « ok »."""
        if self._ok is None:
            ok = _np.ones(self._count, dtype=bool)
            ok[self._lines["failed_lines"]] = False
            self._ok = ok.reshape(self._out)
        return self._ok

    @property
    def relations(self):
        """Tableau d'objets de forme (..., 6) : le texte de la relation d'un
        élément indéterminé à son élément opposé (« = C »), sinon None."""
        if self._relations is None:
            relations = _np.empty((self._count, 6), dtype=object)
            relations[self._lines["relation_lines"],
                      self._lines["relation_elements"]] = self._lines["relation_texts"]
            self._relations = relations.reshape(self._out + (6,))
        return self._relations

    @property
    def solution(self):
        """Avec answer="both", par ligne, 1 ou 2 (0 pour une ligne sans
        solution) ; sans, 0."""
        if self._lazy:
            return self._status.map_blocks(lambda s: _np.zeros(s.shape, _np.int8),
                                           dtype=_np.int8)
        if self._both:
            return self._lines["solution"]
        return _np.zeros(self.shape, dtype=_np.int8)

    @property
    def row(self):
        """Par ligne, l'indice (à plat) du triangle donné dont elle vient."""
        if self._lazy:
            import dask.array as da
            return da.arange(self._count, dtype=_np.int64).reshape(self.shape)
        if self._both:
            return self._lines["row"]
        return _np.arange(self._count, dtype=_np.int64).reshape(self.shape)

    def to_pandas(self):
        """Un DataFrame pandas d'une ligne par ligne du résultat : les colonnes
        recopiées d'un DataFrame donné, puis les six éléments sous les noms du
        type, puis « statut », et avec answer="both" « solution » et « row ».
        L'index est celui du DataFrame (ou de la Series) donné, répété pour les
        deux solutions d'une ligne ; sans, 0, 1, 2...; des tableaux à plusieurs
        dimensions y sont mis à plat. Des tableaux dask sont d'abord calculés.
        """
        import pandas as pd
        if self._lazy:
            return self._computed().to_pandas()
        rows = math.prod(self.shape)
        row = self.row.reshape(-1)
        data = {}
        for name, values in self._copied:
            data[name] = values.take(row) if self._both else values
        for name, values in zip(self.names, self._values):
            data[name] = values.reshape(-1)
        data["statut"] = self.status.reshape(-1)
        if self._both:
            data["solution"] = self.solution
            data["row"] = self.row
        index = self._index if self._index is not None else pd.RangeIndex(rows)
        if self._both:
            index = index.take(row)
        return pd.DataFrame(data, index=index)

    def _computed(self):
        import dask
        values, status, relations = dask.compute(self._values, self._status, self._relations)
        t = Triangles.__new__(Triangles)
        t.__dict__.update(self.__dict__)
        t._lazy = False
        t._values, t._status, t._relations = list(values), status, relations
        dict.__init__(t, zip(t.names, t._values))
        t._ok = status == _OK
        t._lines = {"solution": None, "row": None}
        return t

    def _text(self, line, k):
        x = float(self._values[k].reshape(-1)[line])
        relation = self.relations.reshape(-1, 6)[line, k]
        if relation is not None:
            return relation
        return "" if math.isnan(x) else _kelmar.format_number(x)

    def __repr__(self):
        if self._lazy:
            return "Triangles(forme=%r, lignes=%d, tableaux dask de %d blocs)" % (
                self.shape, self._count, self._status.npartitions)
        if self._call is None or self._count != 1:
            shown = min(self._count, 3)
            fields = ", ".join(
                "%s=[%s%s]" % (name, " ".join(self._text(i, k) or "nan" for i in range(shown)),
                               " …" if self._count > shown else "")
                for k, name in enumerate(self.names))
            status = self.status.reshape(-1)[:shown]
            return "Triangles(forme=%r, lignes=%d, ok=%d, %s, statut=[%s%s])" % (
                self.shape, self._count, int(_np.count_nonzero(self.ok)), fields,
                ", ".join(repr(str(s)) for s in status), ", …" if self._count > shown else "")
        flat = [v.reshape(-1)[0] for v in self._values]
        relations = self.relations.reshape(-1, 6)[0]
        fields = ", ".join(
            "%s=%s" % (name, repr(relations[k]) if relations[k] is not None
                       else "nan" if math.isnan(flat[k]) else _kelmar.format_number(flat[k]))
            for k, name in enumerate(self.names))
        return "Triangles(%s, statut=%r)" % (fields, str(self.status.reshape(-1)[0]))

    def _repr_html_(self):
        """Un tableau HTML des premières lignes (dans un carnet) ; rien pour des
        tableaux dask, qui ne sont pas calculés pour être montrés."""
        if self._lazy:
            return None
        shown = min(self._count, 10)
        head = list(self.names) + ["statut"] + (["solution", "row"] if self._both else [])
        cells = []
        status = self.status.reshape(-1)
        for i in range(shown):
            row = [self._text(i, k) for k in range(6)] + [str(status[i])]
            if self._both:
                row += [str(self.solution[i]), str(self.row[i])]
            cells.append("<tr>%s</tr>" % "".join("<td>%s</td>" % html.escape(c) for c in row))
        more = ("<p>%d lignes sur %d</p>" % (shown, self._count)) if shown < self._count else ""
        return ("<table><thead><tr>%s</tr></thead><tbody>%s</tbody></table>%s"
                % ("".join("<th>%s</th>" % html.escape(h) for h in head), "".join(cells), more))

    def _repr_svg_(self):
        """La figure du triangle seul (dans un carnet) ; rien pour des tableaux."""
        if self._call is None:
            return None
        elements, named, options = self._call
        return figure(elements, **options, **named)


def _path(config):
    if config is None:
        return None
    try:
        return os.fspath(config)
    except TypeError:
        raise TypeError("config : un chemin de fichier attendu, pas %s"
                        % config.__class__.__name__) from None


# The types already read, with the native row worker each keeps for its
# small calls: the built-in one under (None, None), one named in a file under
# (title, path) with the file's identity when it was read (a file changed
# since is read again). A title looked for without config is read each time:
# the file it comes from depends on where the call is made.
_TYPES = {}
_BUILT_IN = (None, None)


def _file_identity(path):
    try:
        st = os.stat(path)
    except OSError:
        return None
    return (st.st_ino, st.st_dev, st.st_size, st.st_mtime_ns)


def _chosen_type(title, config):
    """The type a call names and its six labels."""
    if title is None and config is None and _BUILT_IN in _TYPES:
        return _TYPES[_BUILT_IN][:2]
    path = _path(config)
    if title is not None and path is None:
        chosen = _kelmar.Type(title, None, _SAMPLES)
        return chosen, tuple(chosen.labels)
    key = (title, path)
    identity = None if path is None else _file_identity(path)
    kept = _TYPES.get(key)
    if kept is not None and kept[2] == identity:
        return kept[0], kept[1]
    chosen = _kelmar.Type(title, path, _SAMPLES)
    labels = tuple(chosen.labels)
    if identity is not None or path is None:
        if len(_TYPES) >= 64:
            _TYPES.clear()
        _TYPES[key] = (chosen, labels, identity)
    return chosen, labels


def _check_type(title):
    if title is not None and not isinstance(title, str):
        raise TypeError("type : le titre d'un type de résolution (un texte) attendu, pas %s"
                        % title.__class__.__name__)


_ANSWERS = {"yes": True, "oui": True, "no": False, "non": False}
# What each single answer gives, made once (the lists are only read).
_ANSWERED = {"both": ([], True), **{word: ([yes], False) for word, yes in _ANSWERS.items()}}


def _answers(answer):
    if answer.__class__ is str and answer in _ANSWERED:
        return _ANSWERED[answer]
    words = _ANSWERS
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
    message = "jobs : un nombre entier de 1 à %d attendu" % _MAX_JOBS
    if isinstance(jobs, (bool, _np.bool_)):
        raise ValueError(message)
    try:
        jobs = operator.index(jobs)  # numpy's integers as Python's
    except TypeError:
        raise ValueError(message) from None
    if not 1 <= jobs <= _MAX_JOBS:
        raise ValueError(message)
    return jobs


def _items(elements, named):
    """The call's (name, value) pairs in order, and a DataFrame's index."""
    pd = sys.modules.get("pandas")
    index = None
    if elements is None:
        items = []
    elif pd is not None and isinstance(elements, pd.DataFrame):
        items = [(name, elements[name]) for name in elements.columns]
        index = elements.index
    else:
        items = list(dict(elements).items())
    return items + list(named.items()), index


def _given(chosen, items, copy=True):
    """(element index, name, value) of the call's elements, in the order given,
    and the (name, value) of the other columns of a frame, copied through."""
    pd = sys.modules.get("pandas")
    given, copied, seen = [], [], {}
    for name, value in items:
        column = pd is not None and isinstance(value, pd.Series)
        if not isinstance(name, str):
            if copy and column:
                copied.append((name, value))
                continue
            raise TypeError("nom d'élément : un texte attendu, pas %r" % (name,))
        try:
            k = chosen.index(name)
        except ValueError:
            if copy and column:
                copied.append((name, value))
                continue
            raise
        if k in seen:
            raise ValueError("l'élément %s est donné deux fois (%s et %s)"
                             % ("abcABC"[k], _kelmar.quoted(seen[k]), _kelmar.quoted(name)))
        seen[k] = name
        given.append((k, name, value))
    return given, copied


def _holds_bool(values):
    for value in values:
        if isinstance(value, (bool, _np.bool_)):
            return True
        if isinstance(value, (list, tuple)) and _holds_bool(value):
            return True
    return False


def _pandas_array(name, value, pd):
    """A pandas column as numpy's: numbers as float64 or int64, missing values
    (pd.NA, NaT, None) as NaN or None."""
    dtype = value.dtype
    if pd.api.types.is_bool_dtype(dtype):
        raise TypeError(_BOOL % name)
    if isinstance(dtype, _np.dtype) and dtype.kind in "fiuUSO":
        return _np.asarray(value)
    if pd.api.types.is_float_dtype(dtype):
        return value.to_numpy(dtype=_np.float64, na_value=_np.nan)
    if pd.api.types.is_integer_dtype(dtype):
        given = _np.asarray(value[pd.notna(value)], dtype=object)
        if not given.size or max(abs(int(given.min())), abs(int(given.max()))) <= _EXACT_INTEGERS:
            return value.to_numpy(dtype=_np.float64, na_value=_np.nan)
    return value.to_numpy(dtype=object, na_value=None)


def _as_array(name, value):
    pd = sys.modules.get("pandas")
    if isinstance(value, _np.ma.MaskedArray):
        mask = _np.ma.getmaskarray(value)
        array = _as_array(name, _np.ma.getdata(value))
        if not mask.any():
            return array
        if array.dtype.kind == "f":
            array = array.astype(_np.float64)
            array[mask] = _np.nan
        else:
            array = array.astype(object)
            array[mask] = None
        return array
    if pd is not None and isinstance(value, (pd.Series, pd.Index, pd.api.extensions.ExtensionArray)):
        array = _pandas_array(name, value, pd)
    else:
        if isinstance(value, (list, tuple)) and _holds_bool(value):
            raise TypeError(_BOOL % name)
        try:
            array = _np.asarray(value)
        except ValueError:
            # A ragged list, whose rows numpy cannot stack.
            raise ValueError("valeur de %s : un nombre, un texte ou un tableau régulier attendu"
                             % name) from None
    if array.dtype.kind == "b":
        raise TypeError(_BOOL % name)
    if array.dtype.kind not in "fiuUSO":
        raise TypeError("valeur de %s : un nombre ou un texte attendu, pas %s"
                        % (name, array.dtype))
    return array


def _shape(arrays, extra=()):
    try:
        return tuple(_np.broadcast_shapes(*(array.shape for _, _, array in arrays),
                                          *((n,) for n in extra)))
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
    # broadcast, then indexed per row; pandas' missing values are not given.
    base = array.astype(object).reshape(-1)
    pd = sys.modules.get("pandas")
    if pd is not None and kind == "O":
        missing = pd.isna(base)
        if missing.any():
            base[missing] = None
    index = _np.arange(base.size, dtype=_np.int64).reshape(array.shape)
    data = _np.ascontiguousarray(_np.broadcast_to(index, shape))
    return (k, name, "t", data.reshape(-1), base)


def _series_index(values, shape):
    """The index of the first pandas Series given, when the rows are its rows."""
    pd = sys.modules.get("pandas")
    if pd is None or len(shape) != 1:
        return None
    for value in values:
        if isinstance(value, pd.Series) and len(value) == shape[0]:
            return value.index
    return None


def _copied_values(name, value, shape):
    if len(shape) != 1 or len(value) != shape[0]:
        raise ValueError("colonne %s : %d valeurs pour %d lignes"
                         % (_kelmar.quoted(str(name)), len(value), math.prod(shape)))
    return value.array


def _dask_arrays(values):
    """dask.array when one of the values is a dask array, else None."""
    da = sys.modules.get("dask.array")
    if da is not None and any(isinstance(value, da.Array) for value in values):
        return da
    return None


def _solve_block(*blocks, names, **options):
    """One block of dask arrays solved, as one record per triangle."""
    t = solve(dict(zip(names, blocks)), **options)
    record = _np.empty(t.shape, dtype=_RECORD)
    for k in range(6):
        record["e%d" % k] = t._values[k]
    record["status"] = t.status
    record["relations"] = t.relations
    return record


def _solve_dask_arrays(da, chosen, given, **options):
    if options["answer"] == "both":
        raise ValueError('answer="both" : pas avec des tableaux dask, dont chaque bloc a une '
                         "forme connue d'avance (un DataFrame dask le permet)")
    names = [name for _, name, _ in given]
    arrays = [value if isinstance(value, da.Array) else da.from_array(_as_array(name, value))
              for _, name, value in given]
    for name, array in zip(names, arrays):
        # The blocks' refusals made at once, not when they are computed.
        _as_array(name, _np.empty(0, dtype=array.dtype))
    shape = _shape([(None, name, array) for name, array in zip(names, arrays)])
    # Every value in the blocks of the first dask array given, broadcast.
    first = next(value for _, _, value in given if isinstance(value, da.Array))
    chunks = da.broadcast_to(first, shape).chunks
    arrays = [da.broadcast_to(array, shape).rechunk(chunks) for array in arrays]
    record = da.map_blocks(_solve_block, *arrays, dtype=_RECORD,
                           meta=_np.empty((0,) * len(shape), dtype=_RECORD), names=names,
                           **options)
    t = Triangles.__new__(Triangles)
    t.shape, t.names, t._both, t._lines = shape, tuple(chosen.labels), False, None
    t._count, t._out = math.prod(shape), shape
    t._values = [record["e%d" % k] for k in range(6)]
    t._status = record["status"]
    t._ok = t._status == _OK
    t._relations = record["relations"]
    t._call, t._copied, t._index, t._lazy = None, [], None, True
    dict.__init__(t, zip(t.names, t._values))
    return t


def _solve_frame(frame, **options):
    return solve(frame, **options).to_pandas()


def _solve_dask_frame(frame, **options):
    meta = _solve_frame(frame._meta, **options)
    return frame.map_partitions(_solve_frame, meta=meta, **options)
