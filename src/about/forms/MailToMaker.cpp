#include "about/forms/MailToMaker.h"

#include "about/core/MailLink.h"
#include "about/core/MakerContact.h"

#include <QDesktopServices>
#include <QUrl>

namespace zobu {

void OpenMailToMaker(const std::string& email)
{
    QDesktopServices::openUrl(QUrl::fromEncoded(QByteArray::fromStdString(MailtoUrl(email)), QUrl::StrictMode));
}

void OpenMailToMaker(const std::filesystem::path& installDir) { OpenMailToMaker(ReadMakerContact(installDir).Email); }

} // namespace zobu
