/*
 * Asks for files through a modal Qt dialog unless a hook is stored; then the hook's answer is
 * returned and no dialog is made. The hook holds for the whole process until SetFileDialogHook
 * replaces it, and an empty one brings the dialogs back.
 */
#include "platform/forms/FileDialogs.h"

#include <QFileDialog>

namespace zobu {
namespace {

FileDialogHook& Hook()
{
    static FileDialogHook hook;
    return hook;
}

} // namespace

QStringList ChooseFiles(QWidget* parent, const QString& title, const QString& filters, bool many)
{
    if (Hook())
        return Hook()(title);
    QFileDialog dialog(parent, title, QString(), filters);
    dialog.setFileMode(many ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

QString ChooseSaveFile(QWidget* parent, const QString& title, const QString& filters, const QString& suggested)
{
    if (Hook()) {
        const QStringList chosen = Hook()(title);
        // A hook may return several files, but only the first is written to; an empty list counts
        // as cancelled.
        return chosen.isEmpty() ? QString() : chosen.front();
    }
    QFileDialog dialog(parent, title, suggested, filters);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

void SetFileDialogHook(FileDialogHook hook)
{
    Hook() = std::move(hook);
}

} // namespace zobu
