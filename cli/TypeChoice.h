// The resolution type a run of kelmar-solve installs, and element names
// looked up in it.
#pragma once

#include "cli/CommandLine.h"
#include "restypes/ResolutionType.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kelmar {

// --config, or Kelmar.cnf where the window finds it: the current directory,
// $XDG_CONFIG_HOME/kelmar (~/.config/kelmar), the installed sample.
std::filesystem::path TypeFile(const TCommandLine& line);

// The built-in type without --type, else the paragraph of that title in the
// type file; nothing when the file has no such title. Throws IoFault when the
// file cannot be read.
std::optional<TResolutionType> ChosenType(const TCommandLine& line);

// Names the title that matched nothing and lists the file's titles, on one
// line: "type « Absent » introuvable dans Kelmar.cnf ; types disponibles :
// « Essai », « Signé »". Throws IoFault when the file cannot be read.
std::string TypeNotFoundText(const TCommandLine& line);

// The index of the element that name names: a letter a b c A B C first,
// then an element name of the type (the first that is equal); −1 for none.
int ElementIndexByName(std::string_view name, const TResolutionType& type);

// The names an element can be given by, for a message: "a b c A B C" and,
// when the type names them otherwise, ", ou " and its names.
std::string ElementNamesText(const TResolutionType& type);

} // namespace kelmar
