// kelmar._kelmar, the native half of the Python module: Python values become
// the columns of cli/ColumnRows.h and its lines become numpy arrays; the
// figure is the single call's SVG (cli/SolveCommand.h). The package
// (kelmar/__init__.py) gives the calls their keywords, their broadcasting
// and their result object.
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
            py::array_t<double> array(static_cast<py::ssize_t>(rows));
            to = array.mutable_data();
            values.append(array);
        }
    TColumnsResult result = SolveWatched(line, choice.Type, *choice.Workers, solved, rows, into);
    py::dict out;
    if (both)
        for (std::vector<double>& column : result.Values)
            values.append(ToArray(std::move(column)));
    out["lines"] = result.Lines;
    out["values"] = values;
    out["solution"] = ToArray(std::move(result.Solution));
    out["row"] = ToArray(std::move(result.Row));
    out["failed_lines"] = ToArray(std::move(result.FailedLines));
    out["failed_statuses"] = Strings(result.FailedStatuses);
    out["relation_lines"] = ToArray(std::move(result.RelationLines));
    out["relation_elements"] = ToArray(std::move(result.RelationElements));
    out["relation_texts"] = Strings(result.RelationTexts);
    return out;
}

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
