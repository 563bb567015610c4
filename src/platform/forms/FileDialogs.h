#pragma once
// Modal file choosers. Tests install a hook that chooses instead of a person.
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace zobu {

// Filters as Qt writes them ("name (*.txt);;name (*)"). Returns the chosen files, full
// paths; empty when the chooser was cancelled. With many set, several files may be chosen.
QStringList ChooseFiles(QWidget* parent, const QString& title, const QString& filters, bool many = false);
// A file to write, suggested under a name; empty when the chooser was cancelled. The
// chooser asks before replacing a file that exists.
QString ChooseSaveFile(QWidget* parent, const QString& title, const QString& filters, const QString& suggested);

// Answers every chooser while installed: gets the title and returns the chosen files.
using FileDialogHook = std::function<QStringList(const QString& title)>;
void SetFileDialogHook(FileDialogHook hook);

} // namespace zobu
