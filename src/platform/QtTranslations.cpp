// Loads Qt's Japanese translations from the folder Qt was built to read them from.
#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform {

QTranslator* InstallQtJapaneseTranslations(QCoreApplication& app) {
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
