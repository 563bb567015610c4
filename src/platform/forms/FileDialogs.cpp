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

void SetFileDialogHook(FileDialogHook hook)
{
    Hook() = std::move(hook);
}

} // namespace zobu
