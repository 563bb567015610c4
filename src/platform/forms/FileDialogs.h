#pragma once
// Modal open-file choosers. Tests install a hook that chooses instead of a person.
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace zobu {

// Filters as Qt writes them ("name (*.txt);;name (*)"). Returns the chosen files, full
// paths; empty when the chooser was cancelled. With many set, several files may be chosen.
QStringList ChooseFiles(QWidget* parent, const QString& title, const QString& filters, bool many = false);

// Answers every chooser while installed: gets the title and returns the chosen files.
using FileDialogHook = std::function<QStringList(const QString& title)>;
void SetFileDialogHook(FileDialogHook hook);

} // namespace zobu
