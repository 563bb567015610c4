// Contact.txt as any bytes: it is refused with a FileError, or both addresses are ones that Qt,
// which opens them, reads as they stand: the home page a valid http or https address with a
// host, the mail link a valid mailto address of exactly that address.
#include "FuzzSupport.h"

#include "about/core/MailLink.h"
#include "about/core/MakerContact.h"
#include "platform/core/Errors.h"

#include <QUrl>

using namespace zobu;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::WriteInput(kContactFile, fuzz::Bytes(data, size));
    MakerContact contact;
    try {
        contact = ReadMakerContact(fuzz::Folder());
    } catch (const FileError&) {
        return 0;
    }
    const QUrl home(QString::fromStdString(contact.HomePage), QUrl::StrictMode);
    FUZZ_CHECK(home.isValid() && (home.scheme() == "http" || home.scheme() == "https") && !home.host().isEmpty());
    const QUrl mail = QUrl::fromEncoded(QByteArray::fromStdString(MailtoUrl(contact.Email)), QUrl::StrictMode);
    FUZZ_CHECK(mail.isValid() && mail.scheme() == "mailto" && mail.path().toStdString() == contact.Email);
    return 0;
}
