// kelmar._kelmar, the native half of the Python module: Python values become
// the columns of cli/ColumnRows.h and its lines become numpy arrays; the
// figure is the single call's SVG (cli/SolveCommand.h). The package
// (kelmar/__init__.py) gives the calls their keywords, their broadcasting
// and their result object, which a call of one triangle of plain values
// has made here at once (solve_one).
#include "angletext/AngleText.h"
#include "cli/ColumnRows.h"
#include "cli/SolveCommand.h"
#include "cli/TypeChoice.h"
#include "problem/FaultReport.h"
#include "restypes/ConfigLocation.h"
#include "restypes/ResolutionType.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace py = pybind11;

namespace kelmar {

namespace {

// A file that cannot be read, named.
struct TFileFault {
    std::string Text;
};

// The row worker the last small call on a type solved with, kept for the
// next one with the same answers, both and limits: building it installs the
// type, which a call of one row would otherwise pay each time. A call that
// finds it in use by another thread builds its own.
struct TWorkerCache {
    std::mutex Mutex;
    std::vector<bool> Answers;
    bool Both = false;
    bool Limits = false;
    std::unique_ptr<TColumnWorker> Worker;
};

// The type a call names, read as kelmar-solve --type reads it: from config,
// else from Kelmar.cnf where the window finds it, with the installed sample
// in samples.
struct TTypeChoice {
    TCommandLine Line;
    TResolutionType Type;
    std::shared_ptr<TWorkerCache> Workers = std::make_shared<TWorkerCache>();
};

std::string FileNamed(const TCommandLine& line) {
    return line.ConfigFile.value_or(ConfigFileName);
}

void SetTypeFile(TCommandLine& line, const std::optional<std::string>& config,
                 const std::string& samples) {
    if (config) {
        line.ConfigFile = *config;
        return;
    }
    const TConfigLocation found = FindConfigFile(ProcessConfigSearch(samples));
    // The current directory's file is named as typed, as kelmar-solve names it.
    line.ConfigFile =
        found.Place == TConfigPlace::CurrentDirectory ? ConfigFileName : found.File.string();
}

// The fault of reading the type file, named; when no Kelmar.cnf was found
// for want of config, the places looked in on the next line, as kelmar-solve
// says them.
TFileFault FileFault(const std::string& file, const IoFault& fault,
                     const std::optional<std::string>& config, const std::string& samples) {
    std::string text = file + " : " + FaultReportText(fault);
    if (fault.ErrorNumber() == ENOENT) {
        TCommandLine asked;
        asked.ConfigFile = config;
        if (const std::string note = ConfigSearchNote(asked, ProcessConfigSearch(samples));
            !note.empty())
            text += "\n" + note;
    }
    return TFileFault{text};
}

// A missing file has no titles to LoadTypeTitles and the built-in type
// needs none; here it is a fault, as for kelmar-solve --list-types.
void MustExist(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) throw IoFault(ENOENT);
}

TTypeChoice ChooseType(const std::optional<std::string>& title,
                       const std::optional<std::string>& config, const std::string& samples) {
    TTypeChoice choice;
    choice.Line.TypeTitle = title;
    if (title || config) SetTypeFile(choice.Line, config, samples);
    try {
        // A config named without a type is still read: a wrong path is not
        // left unnoticed.
        if (config && !title) MustExist(*config);
        const std::optional<TResolutionType> type = ChosenType(choice.Line);
        if (!type) throw py::value_error(TypeNotFoundText(choice.Line));
        choice.Type = *type;
    } catch (const IoFault& fault) {
        throw FileFault(FileNamed(choice.Line), fault, config, samples);
    }
    return choice;
}

std::vector<std::string> Titles(const std::optional<std::string>& config,
                                const std::string& samples) {
    TCommandLine line;
    SetTypeFile(line, config, samples);
    const std::filesystem::path file = *line.ConfigFile;
    try {
        MustExist(file);
        return LoadTypeTitles(file);
    } catch (const IoFault& fault) {
        throw FileFault(file.string(), fault, config, samples);
    }
}

// The element index that name names in the type, or the single call's
// refusal.
int ElementIndex(const TTypeChoice& choice, const std::string& name) {
    const int k = ElementIndexByName(name, choice.Type);
    if (k < 0)
        throw py::value_error(Quoted(name) + " n'est pas un élément (" +
                              ElementNamesText(choice.Type) + ")");
    return k;
}

// The six element names as the table's header writes them.
std::vector<std::string> Labels(const TTypeChoice& choice) {
    std::vector<std::string> labels;
    for (std::size_t k = 0; k < ElementCount; ++k)
        labels.push_back(choice.Type.Labels[k].empty() ? std::string(1, ElementLetters[k])
                                                       : choice.Type.Labels[k]);
    return labels;
}

// UTF-8 text that the entry rule refuses as it refuses any unreadable cell:
// a lone surrogate ('\ud800') or a byte that is no UTF-8 (b'\xff') written
// as its Python escape, so that its row, not the whole call, is refused.
std::string EscapedText(PyObject* text) {
    const auto bytes = py::reinterpret_steal<py::object>(
        PyUnicode_AsEncodedString(text, "utf-8", "backslashreplace"));
    if (!bytes) throw py::error_already_set();
    return {PyBytes_AS_STRING(bytes.ptr()),
            static_cast<std::size_t>(PyBytes_GET_SIZE(bytes.ptr()))};
}

std::string UnicodeText(PyObject* text) {
    Py_ssize_t size = 0;
    if (const char* utf8 = PyUnicode_AsUTF8AndSize(text, &size))
        return {utf8, static_cast<std::size_t>(size)};
    PyErr_Clear();
    return EscapedText(text);
}

std::string BytesText(PyObject* bytes) {
    const char* data = PyBytes_AS_STRING(bytes);
    const Py_ssize_t size = PyBytes_GET_SIZE(bytes);
    const auto text =
        py::reinterpret_steal<py::object>(PyUnicode_DecodeUTF8(data, size, "backslashreplace"));
    if (!text) throw py::error_already_set();
    return UnicodeText(text.ptr());
}

// Python's bools and numpy's are no numbers here, whatever holds them.
bool IsBool(PyObject* v) {
    static PyObject* const numpyBool =
        py::object(py::module_::import("numpy").attr("bool_")).release().ptr();
    return PyBool_Check(v) || PyObject_TypeCheck(v, reinterpret_cast<PyTypeObject*>(numpyBool));
}

// What a Python value types into an element's field: nothing for None, a
// float as TypedNumber writes it, an integer in decimal, a text as it is
// (UTF-8; bytes as they are when they are UTF-8, else EscapedText); numpy's
// scalars as the number they hold.
std::string ValueText(py::handle value, const std::string& name) {
    PyObject* v = value.ptr();
    if (value.is_none()) return {};
    if (IsBool(v))
        throw py::type_error("valeur de " + name +
                             " : un nombre ou un texte attendu, pas un "
                             "booléen");
    std::array<char, 32> buffer{};
    if (PyFloat_Check(v)) return std::string(TypedNumber(PyFloat_AS_DOUBLE(v), buffer));
    if (PyLong_Check(v)) return py::str(value);
    if (PyUnicode_Check(v)) return UnicodeText(v);
    if (PyBytes_Check(v)) return BytesText(v);
    if (PyIndex_Check(v)) return py::str(py::reinterpret_steal<py::object>(PyNumber_Index(v)));
    if (PyObject_HasAttrString(v, "__float__")) {
        const py::float_ number(py::reinterpret_borrow<py::object>(value));
        return std::string(TypedNumber(number.cast<double>(), buffer));
    }
    throw py::type_error("valeur de " + name + " : un nombre ou un texte attendu, pas " +
                         std::string(Py_TYPE(v)->tp_name));
}

// The float64 buffers of the values' arrays, kept when their arrays are
// freed for the next call's arrays of about as many rows. A buffer of many
// rows is a fresh mapping of the C library (above its mmap threshold, which
// a buffer of the same size freed before leaves at that size), and each of
// its pages faults at first touch: over the six arrays of a call, one fault
// every 85 rows, as much as a twentieth of a row's time. The kept pages are
// already there. At most KeptBytes are kept, the latest freed first, and a
// buffer serves a call of rows to rows + rows / 4 values, so that an array
// holds no much larger buffer than it needs; small buffers go to numpy,
// whose heap reuses them by itself, and so do those too large to be kept:
// numpy asks the kernel for huge pages for them, whose fewer faults and
// cheaper unmapping a buffer of our own would lose (a call of 2e7 rows
// on buffers of our own answered Ctrl-C in 0.065 to 0.10 s, against 0.05).
class TValueBuffers {
public:
    // Never freed, as the module is not unloaded: an array freed at the
    // interpreter's exit still finds it.
    static TValueBuffers& Shared() {
        static auto* const buffers = new TValueBuffers;
        return *buffers;
    }

    // A float64 array of rows values, uninitialised.
    py::array_t<double> Array(std::size_t rows) {
        if (rows * sizeof(double) < SmallestBytes || rows * sizeof(double) > KeptBytes)
            return py::array_t<double>(static_cast<py::ssize_t>(rows));
        std::unique_ptr<TBuffer> buffer = Take(rows);
        if (!buffer) buffer.reset(new TBuffer{std::unique_ptr<double[]>(new double[rows]), rows});
        const py::capsule owner(buffer.get(), &Release);
        const TBuffer* held = buffer.release(); // the capsule's now
        return py::array_t<double>(static_cast<py::ssize_t>(rows), held->Data.get(), owner);
    }

private:
    static constexpr std::size_t SmallestBytes = 128 * 1024;
    static constexpr std::size_t KeptBytes = 64 * 1024 * 1024;

    struct TBuffer {
        std::unique_ptr<double[]> Data;
        std::size_t Size = 0;
    };

    std::unique_ptr<TBuffer> Take(std::size_t rows) {
        const std::lock_guard lock(Mutex);
        for (auto at = Kept.rbegin(); at != Kept.rend(); ++at)
            if ((*at)->Size >= rows && (*at)->Size - rows <= rows / 4) {
                std::unique_ptr<TBuffer> buffer = std::move(*at);
                Kept.erase(std::next(at).base());
                Bytes -= buffer->Size * sizeof(double);
                return buffer;
            }
        return nullptr;
    }

    // The capsule's destructor, run when the last array on the buffer is
    // freed.
    static void Release(void* p) {
        std::unique_ptr<TBuffer> buffer(static_cast<TBuffer*>(p));
        const std::size_t bytes = buffer->Size * sizeof(double);
        if (bytes > KeptBytes) return;
        TValueBuffers& buffers = Shared();
        const std::lock_guard lock(buffers.Mutex);
        while (buffers.Bytes + bytes > KeptBytes) {
            buffers.Bytes -= buffers.Kept.front()->Size * sizeof(double);
            buffers.Kept.erase(buffers.Kept.begin());
        }
        buffers.Bytes += bytes;
        buffers.Kept.push_back(std::move(buffer));
    }

    std::mutex Mutex;
    std::vector<std::unique_ptr<TBuffer>> Kept; // the oldest freed first
    std::size_t Bytes = 0;
};

template <typename T>
py::array_t<T> ToArray(std::vector<T>&& values) {
    auto* kept = new std::vector<T>(std::move(values));
    const py::capsule owner(kept, [](void* p) { delete static_cast<std::vector<T>*>(p); });
    return py::array_t<T>(static_cast<py::ssize_t>(kept->size()), kept->data(), owner);
}

// The texts as Python strings, each distinct text made once (hashed: a
// table's refusals quote their cells, so most of them differ).
py::list Strings(const std::vector<std::string>& texts) {
    std::unordered_map<std::string_view, py::str> made;
    py::list list(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        auto [at, fresh] = made.try_emplace(texts[i]);
        if (fresh)
            at->second = py::reinterpret_steal<py::str>(PyUnicode_DecodeUTF8(
                texts[i].data(), static_cast<Py_ssize_t>(texts[i].size()), "backslashreplace"));
        list[i] = at->second;
    }
    return list;
}

std::vector<bool> Answers(const py::list& answers) {
    std::vector<bool> list;
    for (py::handle answer : answers)
        list.push_back(answer.cast<bool>());
    return list;
}

// SolveColumns without the GIL, stopped by a signal: the rows are solved on
// a thread of their own while this one looks for signals (Ctrl-C) every
// Watch; when a handler raises, no further block starts, the threads end the
// blocks they are on, and the exception goes on from here. A call of at most
// one block is not watched: it ends as soon, on the type's cached worker
// when no other thread holds it.
TColumnsResult SolveWatched(const TCommandLine& line, const TResolutionType& type,
                            TWorkerCache& cache, const std::vector<TColumn>& columns,
                            std::size_t rows, const std::array<double*, ElementCount>& into) {
    constexpr std::size_t Unwatched = 1024;
    constexpr auto Watch = std::chrono::milliseconds(50);
    if (rows <= Unwatched) {
        const py::gil_scoped_release released;
        const std::unique_lock lock(cache.Mutex, std::try_to_lock);
        if (!lock.owns_lock()) return SolveColumns(line, type, columns, rows, into);
        if (!cache.Worker || cache.Answers != line.Answers || cache.Both != line.Both ||
            cache.Limits != line.Limits) {
            cache.Worker.reset();
            cache.Worker = std::make_unique<TColumnWorker>(line, type);
            cache.Answers = line.Answers;
            cache.Both = line.Both;
            cache.Limits = line.Limits;
        }
        return SolveColumns(line, type, columns, rows, into, nullptr, cache.Worker.get());
    }
    std::atomic<bool> stop{false};
    TColumnsResult result;
    std::exception_ptr fault;
    bool done = false, raised = false;
    std::mutex mutex;
    std::condition_variable ended;
    {
        const py::gil_scoped_release released;
        std::thread solving([&] {
            try {
                result = SolveColumns(line, type, columns, rows, into, &stop);
            } catch (...) {
                fault = std::current_exception();
            }
            const std::lock_guard lock(mutex);
            done = true;
            ended.notify_one();
        });
        std::unique_lock lock(mutex);
        while (!ended.wait_for(lock, Watch, [&] { return done; }))
            if (!raised) {
                lock.unlock();
                {
                    const py::gil_scoped_acquire held;
                    raised = PyErr_CheckSignals() != 0;
                }
                if (raised) stop = true;
                lock.lock();
            }
        lock.unlock();
        solving.join();
    }
    if (raised) throw py::error_already_set();
    if (fault) std::rethrow_exception(fault);
    return result;
}

// The solved lines' columns beside their values, read by the result's
// status, ok, relations, solution and row.
py::dict LineColumns(TColumnsResult& result) {
    py::dict lines;
    lines["solution"] = ToArray(std::move(result.Solution));
    lines["row"] = ToArray(std::move(result.Row));
    lines["failed_lines"] = ToArray(std::move(result.FailedLines));
    lines["failed_statuses"] = Strings(result.FailedStatuses);
    lines["relation_lines"] = ToArray(std::move(result.RelationLines));
    lines["relation_elements"] = ToArray(std::move(result.RelationElements));
    lines["relation_texts"] = Strings(result.RelationTexts);
    return lines;
}

// columns: (element, name, kind, data, texts) with kind "f" (data float64),
// "i" (data int64) or "t" (data int64 indices into texts, an object array):
// every data holds rows values, contiguous.
py::dict Solve(const TTypeChoice& choice, const py::list& columns, std::size_t rows,
               const py::list& answers, bool both, int jobs, bool limits) {
    TCommandLine line = choice.Line;
    line.Answers = Answers(answers);
    line.Both = both;
    line.Jobs = jobs;
    line.Limits = limits;
    std::vector<TColumn> solved;
    std::vector<py::array> kept; // alive while the rows are solved
    for (py::handle item : columns) {
        const auto entry = item.cast<py::tuple>();
        TColumn column;
        column.Element = entry[0].cast<int>();
        column.Name = entry[1].cast<std::string>();
        const auto kind = entry[2].cast<std::string>();
        if (kind == "f") {
            const auto data = entry[3].cast<py::array_t<double, py::array::c_style>>();
            column.Numbers = data.data();
            kept.push_back(data);
        } else {
            const auto data = entry[3].cast<py::array_t<std::int64_t, py::array::c_style>>();
            (kind == "i" ? column.Integers : column.TextIndex) = data.data();
            kept.push_back(data);
            if (kind == "t")
                for (py::handle text : entry[4])
                    column.Texts.push_back(ValueText(text, column.Name));
        }
        if (static_cast<std::size_t>(kept.back().size()) != rows)
            throw py::value_error("colonne de " + column.Name + " : " +
                                  std::to_string(kept.back().size()) + " valeurs au lieu de " +
                                  std::to_string(rows));
        solved.push_back(std::move(column));
    }

    // Without both, one line per row, straight into numpy's arrays.
    py::list values;
    std::array<double*, ElementCount> into{};
    if (!both)
        for (double*& to : into) {
            py::array_t<double> array = TValueBuffers::Shared().Array(rows);
            to = array.mutable_data();
            values.append(array);
        }
    TColumnsResult result = SolveWatched(line, choice.Type, *choice.Workers, solved, rows, into);
    if (both)
        for (std::vector<double>& column : result.Values)
            values.append(ToArray(std::move(column)));
    py::dict out = LineColumns(result);
    out["lines"] = result.Lines;
    out["values"] = values;
    return out;
}

// The common call of one triangle, solve_one(type, named, answers, both,
// limits, names, result, call): named holds plain values only (Python
// floats, integers within int64, texts) under distinct element names or
// letters of type. Its row is typed as solve()'s general path types a row
// of arrays (the same columns, on the type's kept worker), and the result is
// made here in one go: an instance of result (kelmar.Triangles, whose
// __init__ is not run) holding the six values under names, with the fields
// that class reads (shape, names, _both, _count, _out, _values, _lines,
// _call; the others keep their class defaults). A call of any other kind
// (another value, an unknown or repeated name) gives None, untouched, for
// the general path to solve or refuse with its message.
namespace one {

// The field names, made once.
struct TNames {
    PyObject* Shape = PyUnicode_InternFromString("shape");
    PyObject* Names = PyUnicode_InternFromString("names");
    PyObject* Both = PyUnicode_InternFromString("_both");
    PyObject* Count = PyUnicode_InternFromString("_count");
    PyObject* Out = PyUnicode_InternFromString("_out");
    PyObject* Values = PyUnicode_InternFromString("_values");
    PyObject* Lines = PyUnicode_InternFromString("_lines");
    PyObject* Call = PyUnicode_InternFromString("_call");
};

const TNames& FieldNames() {
    static const TNames names; // never freed: the module is not unloaded
    return names;
}

// The solved lines' columns as the general path gives them (LineColumns); one
// shared dictionary for the commonest result, a single ok line without
// relations (nobody writes into it).
py::dict LinesOf(TColumnsResult& result, bool both) {
    if (both || !result.FailedLines.empty() || !result.RelationLines.empty())
        return LineColumns(result);
    static PyObject* const plain = [] { // never freed, as FieldNames'
        TColumnsResult none;
        return LineColumns(none).release().ptr();
    }();
    return py::reinterpret_borrow<py::dict>(plain);
}

// A float64 array of count values (0-d: one value), uninitialised; made
// through numpy's own constructor, which is cheaper than py::array_t's for
// so small an array.
py::object Doubles(std::optional<py::ssize_t> count) {
    const auto& api = py::detail::npy_api::get();
    Py_intptr_t dimensions[1] = {count.value_or(0)};
    PyObject* made = api.PyArray_NewFromDescr_(
        api.PyArray_Type_, api.PyArray_DescrFromType_(py::detail::npy_api::NPY_DOUBLE_),
        count ? 1 : 0, dimensions, nullptr, nullptr, 0, nullptr);
    if (!made) throw py::error_already_set();
    return py::reinterpret_steal<py::object>(made);
}

double* DataOf(const py::object& doubles) {
    return reinterpret_cast<double*>(py::detail::array_proxy(doubles.ptr())->data);
}

// The columns of named's values, or none when the call is not of this kind.
std::optional<std::vector<TColumn>> Columns(const TTypeChoice& choice, PyObject* named,
                                            std::array<double, ElementCount>& numbers,
                                            std::array<std::int64_t, ElementCount>& integers) {
    static constexpr std::int64_t FirstText = 0;
    std::vector<TColumn> columns;
    std::array<bool, ElementCount> seen{};
    Py_ssize_t at = 0;
    PyObject *key = nullptr, *value = nullptr;
    while (PyDict_Next(named, &at, &key, &value)) {
        if (!PyUnicode_Check(key)) return std::nullopt;
        Py_ssize_t size = 0;
        const char* utf8 = PyUnicode_AsUTF8AndSize(key, &size);
        if (!utf8) {
            PyErr_Clear();
            return std::nullopt;
        }
        const std::string_view name(utf8, static_cast<std::size_t>(size));
        const int k = ElementIndexByName(name, choice.Type);
        if (k < 0 || seen[static_cast<std::size_t>(k)]) return std::nullopt;
        seen[static_cast<std::size_t>(k)] = true;
        TColumn column;
        column.Element = k;
        column.Name = name;
        const auto e = static_cast<std::size_t>(k);
        if (PyFloat_CheckExact(value)) {
            numbers[e] = PyFloat_AS_DOUBLE(value);
            column.Numbers = &numbers[e];
        } else if (PyLong_CheckExact(value)) {
            int overflow = 0;
            const long long n = PyLong_AsLongLongAndOverflow(value, &overflow);
            if (overflow != 0) return std::nullopt;
            integers[e] = n;
            column.Integers = &integers[e];
        } else if (PyUnicode_CheckExact(value)) {
            column.Texts.push_back(UnicodeText(value));
            column.TextIndex = &FirstText;
        } else {
            return std::nullopt;
        }
        columns.push_back(std::move(column));
    }
    return columns;
}

// The type of the last call: calls in a loop name the same one, and its
// pybind11 look-up hashes and compares the C++ type's name each time. The
// reference held keeps it from being freed and its address reused; the GIL
// guards both.
const TTypeChoice& ChoiceOf(PyObject* type) {
    static PyObject* last = nullptr; // never released: the module is not unloaded
    static const TTypeChoice* choice = nullptr;
    if (type != last) {
        choice = &py::handle(type).cast<const TTypeChoice&>();
        Py_INCREF(type);
        Py_XDECREF(std::exchange(last, type));
    }
    return *choice;
}

PyObject* Solve(PyObject* const* args, Py_ssize_t count) {
    if (count != 8) throw py::type_error("solve_one : 8 arguments attendus");
    const TTypeChoice& choice = ChoiceOf(args[0]);
    PyObject* named = args[1];
    PyObject* names = args[5];
    if (!PyDict_Check(named) || !PyList_Check(args[2]) || !PyTuple_Check(names) ||
        PyTuple_GET_SIZE(names) != ElementCount || !PyType_Check(args[6]))
        throw py::type_error("solve_one : arguments d'un autre genre");
    std::array<double, ElementCount> numbers{};
    std::array<std::int64_t, ElementCount> integers{};
    const std::optional<std::vector<TColumn>> columns = Columns(choice, named, numbers, integers);
    if (!columns) Py_RETURN_NONE;

    TCommandLine line = choice.Line;
    line.Answers.clear();
    for (Py_ssize_t i = 0; i < PyList_GET_SIZE(args[2]); ++i)
        line.Answers.push_back(PyObject_IsTrue(PyList_GET_ITEM(args[2], i)) == 1);
    line.Both = PyObject_IsTrue(args[3]) == 1;
    line.Jobs = 1; // a single row, on this thread whatever jobs says
    line.Limits = PyObject_IsTrue(args[4]) == 1;

    // Without both, the single line straight into six 0-d arrays.
    std::array<py::object, ElementCount> values;
    std::array<double*, ElementCount> into{};
    if (!line.Both)
        for (std::size_t k = 0; k < ElementCount; ++k) {
            values[k] = Doubles(std::nullopt);
            into[k] = DataOf(values[k]);
        }
    TColumnsResult result = SolveWatched(line, choice.Type, *choice.Workers, *columns, 1, into);
    if (line.Both)
        for (std::size_t k = 0; k < ElementCount; ++k) {
            values[k] = Doubles(static_cast<py::ssize_t>(result.Lines));
            std::copy(result.Values[k].begin(), result.Values[k].end(), DataOf(values[k]));
        }

    auto* type = reinterpret_cast<PyTypeObject*>(args[6]);
    const auto t =
        py::reinterpret_steal<py::object>(type->tp_new(type, py::tuple().ptr(), nullptr));
    if (!t) throw py::error_already_set();
    py::list listed(ElementCount);
    for (std::size_t k = 0; k < ElementCount; ++k) {
        const auto i = static_cast<Py_ssize_t>(k);
        if (PyDict_SetItem(t.ptr(), PyTuple_GET_ITEM(names, i), values[k].ptr()) != 0)
            throw py::error_already_set();
        PyList_SET_ITEM(listed.ptr(), i, values[k].release().ptr());
    }
    const TNames& field = FieldNames();
    const py::tuple scalar;
    const py::object out =
        line.Both ? py::object(py::make_tuple(result.Lines)) : py::object(scalar);
    const std::pair<PyObject*, py::object> fields[] = {
        {field.Shape, scalar},
        {field.Names, py::reinterpret_borrow<py::object>(names)},
        {field.Both, py::bool_(line.Both)},
        {field.Count, py::int_(result.Lines)},
        {field.Out, out},
        {field.Values, listed},
        {field.Lines, LinesOf(result, line.Both)},
        {field.Call, py::reinterpret_borrow<py::object>(args[7])},
    };
    for (const auto& [name, value] : fields)
        if (PyObject_SetAttr(t.ptr(), name, value.ptr()) != 0) throw py::error_already_set();
    return t.inc_ref().ptr();
}

// The C entry: Python's exception for a C++ one, as pybind11's functions
// raise them.
PyObject* Entry(PyObject*, PyObject* const* args, Py_ssize_t count) {
    try {
        return Solve(args, count);
    } catch (py::error_already_set& raised) {
        raised.restore();
    } catch (const py::builtin_exception& e) {
        e.set_error();
    } catch (const std::bad_alloc&) {
        PyErr_NoMemory();
    } catch (const std::exception& e) {
        PyErr_SetString(PyExc_RuntimeError, e.what());
    }
    return nullptr;
}

PyMethodDef Method = {"solve_one",
                      reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&Entry)),
                      METH_FASTCALL, "Un triangle de valeurs simples (voir kelmar.solve)."};

} // namespace one

// The single call's SVG for the entries (name, value), in order.
std::string Figure(const TTypeChoice& choice, const py::list& entries, const py::list& answers,
                   bool both, bool limits) {
    TCommandLine line = choice.Line;
    line.Answers = Answers(answers);
    line.Both = both;
    line.Limits = limits;
    for (py::handle item : entries) {
        const auto entry = item.cast<py::tuple>();
        TElementEntry element;
        element.Name = entry[0].cast<std::string>();
        element.Index = ElementIndex(choice, element.Name);
        element.Text = ValueText(entry[1], element.Name);
        line.Entries.push_back(std::move(element));
    }
    std::string svg;
    line.Figure.SvgText = &svg;
    std::ostringstream out, messages;
    RunSolveCommand(line, out, messages);
    // Only a fault while the elements are typed ('1E400') leaves no figure.
    if (svg.empty()) throw py::value_error(messages.str());
    return svg;
}

} // namespace

} // namespace kelmar

PYBIND11_MODULE(_kelmar, m) {
    using namespace kelmar;
    m.doc() = "Partie native du module kelmar (voir help(kelmar)).";

    py::register_exception_translator([](std::exception_ptr fault) {
        try {
            if (fault) std::rethrow_exception(fault);
        } catch (const TFileFault& e) {
            PyErr_SetString(PyExc_OSError, e.Text.c_str());
        }
    });

    py::class_<TTypeChoice>(m, "Type")
        .def(py::init(&ChooseType), py::arg("title"), py::arg("config"), py::arg("samples"))
        .def_property_readonly("labels", &Labels)
        .def("index", &ElementIndex, py::arg("name"));
    m.def("titles", &Titles, py::arg("config"), py::arg("samples"));
    m.def("solve", &Solve, py::arg("type"), py::arg("columns"), py::arg("rows"), py::arg("answers"),
          py::arg("both"), py::arg("jobs"), py::arg("limits") = false);
    m.add_object("solve_one",
                 py::reinterpret_steal<py::object>(PyCFunction_New(&one::Method, nullptr)));
    m.def("figure", &Figure, py::arg("type"), py::arg("entries"), py::arg("answers"),
          py::arg("both"), py::arg("limits") = false);
    m.def("format_number", &FormatNumber, py::arg("x"));
    m.def(
        "quoted", [](const std::string& text) { return Quoted(text); }, py::arg("text"));
    m.attr("SAMPLES_FROM_PACKAGE") = KELMAR_SAMPLES_FROM_PACKAGE;
    // Where the package is in the build tree, and the sample it reads there.
    m.attr("BUILD_PACKAGE") = KELMAR_BUILD_PACKAGE;
    m.attr("BUILD_SAMPLES") = KELMAR_BUILD_SAMPLES;
    m.attr("VERSION") = KELMAR_VERSION;
}
