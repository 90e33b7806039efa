#include "restypes/IoFault.h"

#include <cerrno>
#include <string>

namespace kelmar {

namespace {

std::string IoFaultMessage(int errorNumber) {
    switch (errorNumber) {
    case ENOENT:
    case ENOTDIR: // a component of the path is a file: the file is not there either
        return "Fichier introuvable";
    case EACCES:
    case EPERM:
        return "Accès au fichier refusé";
    default:
        return "Erreur E/S " + std::to_string(errorNumber);
    }
}

} // namespace

IoFault::IoFault(int errorNumber)
    : std::runtime_error(IoFaultMessage(errorNumber)), errorNumber_(errorNumber) {}

} // namespace kelmar
