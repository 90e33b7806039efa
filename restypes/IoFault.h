// The input/output fault of the resolution type file.
#pragma once

#include <stdexcept>

namespace kelmar {

// The file could not be opened or read. what() is "Fichier introuvable",
// "Accès au fichier refusé" or "Erreur E/S %d" (the system's error number)
// followed, for the errors a file meets, by its reason in French: "Erreur
// E/S 21 : c'est un répertoire", "Erreur E/S 40 : trop de liens symboliques
// (une boucle ?)".
class IoFault : public std::runtime_error {
public:
    explicit IoFault(int errorNumber);
    int ErrorNumber() const noexcept { return errorNumber_; }

private:
    int errorNumber_;
};

} // namespace kelmar
