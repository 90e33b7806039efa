/*
 * Takes a snapshot of the current directory and environment, turns it into an ordered list of
 * candidate folders, and tests each until one holds the configuration file. ProcessConfigSearch
 * builds the snapshot; the folder and lookup functions depend on what it holds and touch the disk
 * only to test for the file.
 */
#include "restypes/ConfigLocation.h"

#include "restypes/ResolutionType.h"

#include <cstdlib>
#include <system_error>

namespace kelmar {

namespace {

bool SomethingAt(const std::filesystem::path& file) {
    // With an error code the query does not throw. A failure other than absence, such as a denied
    // folder, gives another type than not_found, so it counts as present and ends the search.
    std::error_code error;
    // A dangling symbolic link counts too: the reader reports it as missing.
    return std::filesystem::symlink_status(file, error).type() !=
           std::filesystem::file_type::not_found;
}

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    // Building a string from a null pointer is undefined, so an unset variable becomes empty.
    return value != nullptr ? value : "";
}

} // namespace

std::filesystem::path UserConfigFolder(const TConfigSearch& search) {
    const std::filesystem::path xdg(search.XdgConfigHome);
    if (xdg.is_absolute()) return xdg / "kelmar";
    const std::filesystem::path home(search.Home);
    // With XdgConfigHome "conf" and Home "/home/u", the result is "/home/u/.config/kelmar".
    if (home.is_absolute()) return home / ".config" / "kelmar";
    return {};
}

std::vector<TConfigFolder> ConfigFolders(const TConfigSearch& search) {
    std::vector<TConfigFolder> folders{{TConfigPlace::CurrentDirectory, search.CurrentDirectory}};
    if (std::filesystem::path user = UserConfigFolder(search); !user.empty())
        folders.push_back({TConfigPlace::UserFolder, std::move(user)});
    if (!search.InstalledSamples.empty())
        folders.push_back({TConfigPlace::InstalledSample, search.InstalledSamples});
    return folders;
}

TConfigLocation FindConfigFile(const TConfigSearch& search) {
    for (const TConfigFolder& folder : ConfigFolders(search))
        if (const std::filesystem::path file = folder.Folder / ConfigFileName; SomethingAt(file))
            return {file, folder.Place, true};
    return {search.CurrentDirectory / ConfigFileName, TConfigPlace::CurrentDirectory, false};
}

TConfigSearch ProcessConfigSearch(const std::filesystem::path& samplesFolder) {
    std::error_code error;
    std::filesystem::path current = std::filesystem::current_path(error);
    // A relative "." still lets the lookup run when the directory's path cannot be obtained.
    if (error) current = ".";
    return {current, Variable("XDG_CONFIG_HOME"), Variable("HOME"), samplesFolder};
}

std::filesystem::path ExecutableFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

} // namespace kelmar
