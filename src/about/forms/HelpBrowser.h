#pragma once
// The page side of the help window: a text browser whose pages, style sheets and
// pictures come out of the compiled help file. Links inside the help are followed
// here (with back and forward); web and mail links go to the desktop.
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

    QVariant loadResource(int type, const QUrl& name) override;

private:
    void FollowLink(const QUrl& link);
    const HelpBook& book_;
};

} // namespace zobu
