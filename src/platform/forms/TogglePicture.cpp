/*
 * Loads the picture anew on each call and switches the button between icon only and text only,
 * clearing whichever is not shown, so repeated calls can go either way.
 */
#include "platform/forms/TogglePicture.h"

#include <QPixmap>
#include <QToolButton>

namespace zobu {

void ShowTogglePicture(QToolButton* button, const std::filesystem::path& installDir, const char* picture,
    const QString& fallbackText)
{
    const QPixmap pixmap(QString::fromStdString((installDir / picture).string()));
    button->setIcon(pixmap.isNull() ? QIcon() : QIcon(pixmap));
    button->setText(pixmap.isNull() ? fallbackText : QString());
    button->setToolButtonStyle(pixmap.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    button->setProperty("picture", QString::fromLatin1(picture));
}

} // namespace zobu
