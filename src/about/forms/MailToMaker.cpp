/*
 * Both overloads end in OpenLink; the one given a folder looks up the address first.
 */
#include "about/forms/MailToMaker.h"

#include "about/core/MailLink.h"
#include "about/core/MakerContact.h"

#include "platform/forms/OpenLink.h"

#include <QUrl>

namespace zobu {

void OpenMailToMaker(QWidget* parent, const std::string& email)
{
    // The URL is already percent-encoded, so it is parsed as encoded text; the bare address goes
    // along as readable text.
    OpenLink(parent, QUrl::fromEncoded(QByteArray::fromStdString(MailtoUrl(email)), QUrl::StrictMode),
             QString::fromUtf8("邮件程序"), QString::fromStdString(email));
}

void OpenMailToMaker(QWidget* parent, const std::filesystem::path& installDir)
{
    OpenMailToMaker(parent, ReadMakerContact(installDir).Email);
}

} // namespace zobu
