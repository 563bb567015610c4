#pragma once
// The help window: the contents of ZobuHelp.chm on the left, its pages on the
// right, back and forward, and, when the desktop has a CHM viewer, a button that
// opens the file there. One window per owner, kept until the owner goes.
#include <QWidget>

#include <filesystem>
#include <memory>

class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QUrl;

namespace zobu {

class HelpBook;
class HelpBrowser;

inline const char* const kHelpFile = "ZobuHelp.chm";
inline const char* const kExternalViewerCaption = "在外部查看器中打开";

class THelpForm : public QWidget {
    Q_OBJECT
public:
    // Throws FileError with the reason when the help file cannot be read.
    THelpForm(QWidget* owner, const std::filesystem::path& chm);
    ~THelpForm() override;

    // Shows the owner's help window, making it on first use; a help file that cannot
    // be read gives an error message and no window. Returns the window or null.
    static THelpForm* ShowFor(QWidget* owner, const std::filesystem::path& installDir);
    // The desktop's default application for CHM files (a desktop file name), or empty.
    static QString ExternalViewer();

    QTreeWidget* ContentsTree = nullptr;
    HelpBrowser* Browser = nullptr;
    QToolButton* BackBtn = nullptr;
    QToolButton* ForwardBtn = nullptr;
    QToolButton* ExternalBtn = nullptr;

private:
    void FillContents();
    void PlaceOver(QWidget* owner);
    void ContentsTreeClick(QTreeWidgetItem* item);
    void BrowserSourceChanged(const QUrl& url);

    std::filesystem::path chm_;
    std::unique_ptr<HelpBook> book_;
};

} // namespace zobu
