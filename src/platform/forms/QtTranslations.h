#pragma once
// Qt's own texts (the buttons of message boxes, the file dialogs) in Chinese, from
// the translations Qt ships beside its libraries (Debian qt6-translations-l10n).
class QCoreApplication;
class QTranslator;

namespace zobu {

// Loads qtbase_zh_CN.qm from Qt's translations folder and installs it in app; the
// translator belongs to app. Returns it, or nullptr when the file is not there (Qt's
// texts then stay in English).
QTranslator* InstallQtTranslations(QCoreApplication& app);

} // namespace zobu
