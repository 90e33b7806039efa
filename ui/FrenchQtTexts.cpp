#include "ui/FrenchQtTexts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>

#include <cstring>

namespace kelmar {

namespace {

struct TText {
    const char* Source;
    const char* French;
};

// By source text alone: the same words mean the same in every Qt context.
constexpr TText Texts[] = {
    // Edit fields and read-only texts (QLineEdit, QWidgetTextControl).
    {"&Undo", "&Annuler"},
    {"&Redo", "&Rétablir"},
    {"Cu&t", "Co&uper"},
    {"&Copy", "&Copier"},
    {"Copy &Link Location", "Copier l'adresse du &lien"},
    {"&Paste", "C&oller"},
    {"Delete", "Supprimer"},
    {"Select All", "Tout sélectionner"},
    // The file dialog (QFileDialog, QFileSystemModel, the platform's buttons).
    {"Look in:", "Regarder dans :"},
    {"File &name:", "&Nom du fichier :"},
    {"Files of type:", "Type de fichier :"},
    {"&Save", "&Enregistrer"},
    {"Save", "Enregistrer"},
    {"&Open", "&Ouvrir"},
    {"Open", "Ouvrir"},
    {"Cancel", "Annuler"},
    {"&Choose", "&Choisir"},
    {"&Yes", "&Oui"},
    {"&No", "&Non"},
    {"OK", "OK"},
    {"Back", "Précédent"},
    {"Forward", "Suivant"},
    {"Parent Directory", "Dossier parent"},
    {"Create New Folder", "Créer un nouveau dossier"},
    {"List View", "Affichage en liste"},
    {"Detail View", "Affichage détaillé"},
    {"Recent Places", "Emplacements récents"},
    {"Directory:", "Dossier :"},
    {"&Rename", "&Renommer"},
    {"&Delete", "&Supprimer"},
    {"Show &hidden files", "Afficher les fichiers &cachés"},
    {"&New Folder", "&Nouveau dossier"},
    {"New Folder", "Nouveau dossier"},
    {"Name", "Nom"},
    {"Size", "Taille"},
    {"Type", "Type"},
    {"Kind", "Type"},
    {"Date Modified", "Date de modification"},
    {"Computer", "Ordinateur"},
    {"My Computer", "Poste de travail"},
    {"%1 already exists.\nDo you want to replace it?",
     "%1 existe déjà.\nVoulez-vous le remplacer ?"},
};

// Qt's French catalogue, read when a text is first asked for: the window
// shows none of Qt's own texts at start (they come with the context menus
// and the export's file dialog), so a start that opens neither reads nothing.
class LazyCatalogue : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        // Asked by the application as soon as a translator is installed;
        // French reads left to right, Qt's default, without the catalogue.
        if (sourceText != nullptr && std::strcmp(sourceText, "QT_LAYOUT_DIRECTION") == 0) return {};
        if (!tried_) {
            tried_ = true;
            loaded_ = catalogue_.load(QLocale(QLocale::French, QLocale::France),
                                      QStringLiteral("qtbase"), QStringLiteral("_"),
                                      QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        }
        return loaded_ ? catalogue_.translate(context, sourceText, disambiguation, n) : QString();
    }

private:
    mutable QTranslator catalogue_;
    mutable bool tried_ = false;
    mutable bool loaded_ = false;
};

} // namespace

QString FrenchQtTexts::translate(const char*, const char* sourceText, const char*, int) const {
    if (sourceText == nullptr) return {};
    for (const TText& text : Texts)
        if (std::strcmp(text.Source, sourceText) == 0) return QString::fromUtf8(text.French);
    return {};
}

void InstallFrenchQtTexts(QApplication& application) {
    // The last installed is asked first: the full catalogue, then these.
    auto* ownTexts = new FrenchQtTexts;
    ownTexts->setParent(&application);
    QCoreApplication::installTranslator(ownTexts);
    QCoreApplication::installTranslator(new LazyCatalogue(&application));
}

} // namespace kelmar
