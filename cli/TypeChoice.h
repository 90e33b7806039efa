// The resolution type a run of kelmar-solve installs, and element names
// looked up in it.
#pragma once

#include "cli/CommandLine.h"
#include "restypes/ConfigLocation.h"
#include "restypes/ResolutionType.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace kelmar {

// --config, or Kelmar.cnf where the window finds it: the current directory,
// $XDG_CONFIG_HOME/kelmar (~/.config/kelmar), the installed sample.
std::filesystem::path TypeFile(const TCommandLine& line);

// Without --config, when no Kelmar.cnf is in any of the places looked in:
// "Kelmar.cnf cherché dans /tmp/x (répertoire courant), /home/u/.config/kelmar,
// /usr/share/kelmar", for the line after "Fichier introuvable."; else empty.
std::string ConfigSearchNote(const TCommandLine& line);
// The same for a search of another program's (the Python module's, whose
// sample lies beside the package).
std::string ConfigSearchNote(const TCommandLine& line, const TConfigSearch& search);

// After a fault reading the type file: when it was not found for want of any
// Kelmar.cnf (no --config), the line that says where it was looked for
// ("kelmar-solve : Kelmar.cnf cherché dans …").
void NoteConfigSearch(const TCommandLine& line, const std::exception& fault,
                      std::ostream& messages);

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
