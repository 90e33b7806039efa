// Where the configuration file Kelmar.cnf is looked for, in this order:
//   1. the current directory (a file of one's own beside one's work);
//   2. the user's configuration folder, $XDG_CONFIG_HOME/kelmar/, or
//      $HOME/.config/kelmar/ when XDG_CONFIG_HOME is unset, empty or not an
//      absolute path (the XDG base directory rule);
//   3. the sample the installation puts under <prefix>/share/kelmar/.
// The first place where something named Kelmar.cnf exists wins, whatever it
// is: a directory or an unreadable file there is reported by the reader, not
// skipped. With none, the file is the current directory's, which the reader
// then reports as missing.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kelmar {

enum class TConfigPlace { CurrentDirectory, UserFolder, InstalledSample };

struct TConfigLocation {
    std::filesystem::path File;
    TConfigPlace Place = TConfigPlace::CurrentDirectory;
    bool Exists = false;
};

struct TConfigSearch {
    std::filesystem::path CurrentDirectory;
    std::string XdgConfigHome;              // the variable's value, empty when unset
    std::string Home;                       // $HOME, empty when unset
    std::filesystem::path InstalledSamples; // <prefix>/share/kelmar, empty when unknown
};

// The folder of the user's own configuration, or an empty path when neither
// variable gives an absolute one.
std::filesystem::path UserConfigFolder(const TConfigSearch& search);

TConfigLocation FindConfigFile(const TConfigSearch& search);

// The folders FindConfigFile looks in, in its order: the current directory,
// the user's folder when there is one, the installed sample's when known.
struct TConfigFolder {
    TConfigPlace Place;
    std::filesystem::path Folder;
};
std::vector<TConfigFolder> ConfigFolders(const TConfigSearch& search);

// The search from the process's current directory and environment, with the
// installed sample in samplesFolder.
TConfigSearch ProcessConfigSearch(const std::filesystem::path& samplesFolder);

// The folder of the running executable (from /proc/self/exe), or an empty
// path when the system does not tell.
std::filesystem::path ExecutableFolder();

} // namespace kelmar
