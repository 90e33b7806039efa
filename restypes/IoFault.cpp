#include "restypes/IoFault.h"

#include <cerrno>
#include <string>
#include <string_view>

namespace kelmar {

namespace {

// The reason of the errors a file's opening or reading meets, in French;
// empty for a number without one here (the system's own text would be in
// the locale's language, or in English).
std::string_view IoReason(int errorNumber) {
    switch (errorNumber) {
    case EINTR:
        return "lecture interrompue";
    case EIO:
        return "erreur matérielle d'entrée-sortie";
    case ENXIO:
    case ENODEV:
        return "périphérique absent";
    case EBADF:
        return "descripteur de fichier incorrect";
    case EAGAIN:
        return "ressource momentanément indisponible";
    case ENOMEM:
        return "mémoire insuffisante";
    case EBUSY:
        return "fichier ou périphérique occupé";
    case EEXIST:
        return "le fichier existe déjà";
    case EXDEV:
        return "les deux fichiers sont sur des systèmes de fichiers différents";
    case EISDIR:
        return "c'est un répertoire";
    case EINVAL:
        return "opération impossible sur ce fichier";
    case ENFILE:
    case EMFILE:
        return "trop de fichiers ouverts";
    case ETXTBSY:
        return "fichier exécutable en cours d'utilisation";
    case EFBIG:
    case EOVERFLOW:
        return "fichier trop grand";
    case ENOSPC:
        return "plus de place sur le disque";
    case ESPIPE:
        return "tube ou FIFO, pas un fichier ordinaire";
    case EROFS:
        return "système de fichiers en lecture seule";
    case EPIPE:
        return "tube fermé à l'autre bout";
    case ENAMETOOLONG:
        return "nom de fichier trop long";
    case ELOOP:
        return "trop de liens symboliques (une boucle ?)";
    case EDQUOT:
        return "quota de disque dépassé";
    case ESTALE:
        return "fichier réseau qui n'existe plus";
    default:
        return {};
    }
}

std::string IoFaultMessage(int errorNumber) {
    switch (errorNumber) {
    case ENOENT:
    case ENOTDIR: // a component of the path is a file: the file is not there either
        return "Fichier introuvable";
    case EACCES:
    case EPERM:
        return "Accès au fichier refusé";
    default: {
        // The number first, as the message has always begun, then its reason.
        std::string message = "Erreur E/S " + std::to_string(errorNumber);
        const std::string_view reason = IoReason(errorNumber);
        if (!reason.empty()) message.append(" : ").append(reason);
        return message;
    }
    }
}

} // namespace

IoFault::IoFault(int errorNumber)
    : std::runtime_error(IoFaultMessage(errorNumber)), errorNumber_(errorNumber) {}

} // namespace kelmar
