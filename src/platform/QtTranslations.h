// Qt's own texts (the standard buttons, the file, print and page setup dialogs) in Japanese,
// whatever the user's locale, like every other text of the editor.
#pragma once

class QCoreApplication;
class QTranslator;

namespace platform {

// Makes Japan's Japanese the default locale and installs Qt's Japanese translations on `app`,
// which owns them. Returns them, or nullptr when they are not installed (Qt's texts then stay
// English).
QTranslator* InstallQtJapaneseTranslations(QCoreApplication& app);

}  // namespace platform
