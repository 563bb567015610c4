#include "about/forms/HelpBrowser.h"

#include "about/core/HelpBook.h"

#include <QDesktopServices>
#include <QTextDocument>

namespace zobu {
namespace {

std::string PathOf(const QUrl& url) { return NormaliseChmPath(url.path().toStdString()); }

} // namespace

HelpBrowser::HelpBrowser(const HelpBook& book, QWidget* parent) : QTextBrowser(parent), book_(book)
{
    setObjectName("HelpBrowser");
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpBrowser::FollowLink);
}

void HelpBrowser::ShowPage(const std::string& path)
{
    setSource(QUrl(QString::fromLatin1(kHelpScheme) + ":" + QString::fromStdString(path)));
}

std::string HelpBrowser::CurrentPage() const { return PathOf(source()); }

void HelpBrowser::FollowLink(const QUrl& link)
{
    const QUrl target = source().resolved(link);
    if (target.scheme() == QLatin1String(kHelpScheme))
        setSource(target);
    else if (target.scheme() == "http" || target.scheme() == "https" || target.scheme() == "mailto")
        QDesktopServices::openUrl(target);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    const QUrl url = source().resolved(name);
    if (url.scheme() != QLatin1String(kHelpScheme))
        return {};
    const std::string path = PathOf(url);
    const std::optional<std::string> bytes = book_.Read(path);
    if (type == QTextDocument::HtmlResource) {
        if (!bytes)
            return QString::fromUtf8("<p>帮助文件中没有这一页：%1</p>").arg(QString::fromStdString(path).toHtmlEscaped());
        return QString::fromStdString(HtmlToUtf8(*bytes));
    }
    if (!bytes)
        return {};
    if (type == QTextDocument::StyleSheetResource)
        return QString::fromStdString(*bytes);
    return QByteArray::fromStdString(*bytes);
}

} // namespace zobu
