/*
 * Opens a link through the installed opener, or through the desktop while that function is empty,
 * and shows a message if this returns false.
 */
#include "platform/forms/OpenLink.h"

#include "platform/forms/MessageBoxes.h"

#include <QDesktopServices>

namespace zobu {
namespace {

LinkOpener& Opener()
{
    static LinkOpener opener;
    return opener;
}

} // namespace

void OpenLink(QWidget* parent, const QUrl& url, const QString& what, const QString& address)
{
    const bool opened = Opener() ? Opener()(url) : QDesktopServices::openUrl(url);
    // One arg() call fills both places, so a "%2" inside what stays as it is.
    if (!opened)
        ShowMessage(parent, MsgKind::Information,
                    QString::fromUtf8("没有找到可以打开这个链接的%1。\n\n请自行使用以下地址：\n%2").arg(what, address));
}

void SetLinkOpener(LinkOpener opener)
{
    Opener() = std::move(opener);
}

} // namespace zobu
