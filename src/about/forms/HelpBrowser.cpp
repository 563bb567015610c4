/*
 * Feeds QTextBrowser from a HelpBook by overriding its resource loading. ShowPage and FollowLink
 * both end in setSource, which makes the browser ask loadResource for the page and then for the
 * style sheets and pictures it names. Each request is resolved against the current source, checked
 * for the help scheme, reduced to a path by PathOf and read from the book. The book is held by
 * reference, so it must be there for as long as pages are loaded.
 */
#include "about/forms/HelpBrowser.h"

#include "about/core/HelpBook.h"
#include "platform/core/Picture.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QImageReader>
#include <QTextDocument>

namespace zobu {
namespace {

// What the document gets for an address it may not load: an empty answer of the
// resource's kind. A null one would let the document read the address itself, a
// local file among them.
QVariant Nothing(int type)
{
    if (type == QTextDocument::ImageResource)
        return QImage();
    if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource)
        return QString();
    return QByteArray();
}

// A picture of the help, decoded only when its size is one the program takes.
QImage HelpPicture(const std::string& bytes)
{
    QByteArray data = QByteArray::fromStdString(bytes);
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    // The reader takes the size from the picture's header, so an oversized one is turned away
    // before memory for its pixels is needed.
    const QSize size = reader.size();
    if (!size.isValid() || !PictureSizeAllowed(static_cast<unsigned>(size.width()), static_cast<unsigned>(size.height())))
        return {};
    return reader.read();
}

} // namespace

HelpBrowser::HelpBrowser(const HelpBook& book, QWidget* parent) : QTextBrowser(parent), book_(book)
{
    setObjectName("HelpBrowser");
    // With link opening off, the browser still emits anchorClicked but does not navigate, which
    // leaves the decision to FollowLink.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpBrowser::FollowLink);
}

std::string HelpBrowser::PathOf(const QUrl& url)
{
    // Query and fragment are not part of the path, so "chm:/a.html#x" passes on "/a.html" and
    // anchors of one page share one path.
    return NormaliseChmPath(url.path(QUrl::FullyEncoded).toStdString());
}

void HelpBrowser::ShowPage(const std::string& path)
{
    QUrl url;
    url.setScheme(QString::fromLatin1(kHelpScheme));
    url.setPath(QString::fromStdString(path), QUrl::DecodedMode);
    setSource(url);
}

std::string HelpBrowser::CurrentPage() const { return PathOf(source()); }

void HelpBrowser::FollowLink(const QUrl& link)
{
    // A relative link needs the current page as its base: "b.html" on "chm:/a/index.html" becomes
    // "chm:/a/b.html". Links of other schemes than the three handled here do nothing.
    const QUrl target = source().resolved(link);
    if (target.scheme() == QLatin1String(kHelpScheme))
        setSource(target);
    else if (target.scheme() == "http" || target.scheme() == "https")
        QDesktopServices::openUrl(target);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    const QUrl url = source().resolved(name);
    if (url.scheme() != QLatin1String(kHelpScheme))
        return Nothing(type);
    const std::string path = PathOf(url);
    std::optional<std::string> bytes = book_.Read(path);
    // An oversized resource is treated from here on like a missing one.
    if (bytes && bytes->size() > kMaxResource)
        bytes.reset();
    if (type == QTextDocument::HtmlResource) {
        // A missing page gets a visible message; its path is escaped because it comes from a link
        // and would otherwise be read as markup.
        if (!bytes)
            return QString::fromUtf8("<p>帮助文件中没有这一页：%1</p>").arg(QString::fromStdString(path).toHtmlEscaped());
        return QString::fromStdString(HtmlToUtf8(*bytes));
    }
    if (!bytes)
        return Nothing(type);
    // Style sheets are read as UTF-8 directly, without the charset detection that pages go
    // through.
    if (type == QTextDocument::StyleSheetResource)
        return QString::fromStdString(*bytes);
    if (type == QTextDocument::ImageResource)
        return HelpPicture(*bytes);
    return QByteArray::fromStdString(*bytes);
}

} // namespace zobu
