#pragma once
// The page side of the help window: a text browser whose pages, style sheets and
// pictures come out of the compiled help file and nowhere else. Links inside the help
// are followed here (with back and forward); a clicked web link goes to the desktop's
// browser.
#include <QTextBrowser>

namespace zobu {

class HelpBook;

// The scheme of the browser's addresses: "chm:/index.html".
inline const char* const kHelpScheme = "chm";

class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    HelpBrowser(const HelpBook& book, QWidget* parent);

    // The page of a path inside the help ("/index.html").
    void ShowPage(const std::string& path);
    // The path inside the help of the page shown.
    std::string CurrentPage() const;
    // The path inside the help of one of the browser's addresses.
    static std::string PathOf(const QUrl& url);

    // No page, style sheet or picture of the help is larger than this.
    static constexpr std::size_t kMaxResource = 4u << 20;

    QVariant loadResource(int type, const QUrl& name) override;

private:
    void FollowLink(const QUrl& link);
    const HelpBook& book_;
};

} // namespace zobu
