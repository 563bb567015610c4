#pragma once
// Hands a link to the desktop (browser, mail program). When the desktop cannot open it
// (no browser or mail program), a message says so and gives the address to copy.
// Tests install an opener that answers instead of the desktop.
#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

namespace zobu {

// what: the kind of program missing ("浏览器", "邮件程序"); address: what the message gives
// the learner to use by hand.
void OpenLink(QWidget* parent, const QUrl& url, const QString& what, const QString& address);

// Opens a link and returns whether the desktop took it; nullptr restores the desktop's.
using LinkOpener = std::function<bool(const QUrl&)>;
void SetLinkOpener(LinkOpener opener);

} // namespace zobu
