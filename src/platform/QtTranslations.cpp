// Loads Qt's Japanese translations from the folder Qt was built to read them from.
#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

QTranslator* InstallQtJapaneseTranslations(QCoreApplication& app) {
    // Qt's dialogs also take words from the locale itself (the file types and sizes of the
    // file dialog, the page setup's numbers): Japanese too, never a German file type beside
    // Japanese buttons.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    auto* translator = new QTranslator(&app);
    // Loaded by its full name, not by the locale: the interface is Japanese everywhere.
    if (!translator->load(QStringLiteral("qtbase_ja"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

}  // namespace platform
