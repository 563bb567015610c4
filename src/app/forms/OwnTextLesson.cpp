/*
 * Lets the learner practise a text from the clipboard or a file. Each menu entry wraps its source
 * in a loader and passes it to LoadAndStart, which makes the temporary folder, runs the loader,
 * reports the result and starts the lesson through the window's BitBtn1Click. The window then asks
 * File() for the practice text, so folder_ and loaded_ must be set before the lesson starts.
 */
#include "app/forms/OwnTextLesson.h"

#include "app/forms/TMainWForm.h"
#include "platform/core/ReadOnlyFile.h"
#include "platform/forms/FileDialogs.h"
#include "platform/forms/MessageBoxes.h"
#include "practice/core/OwnText.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>

#include <optional>

namespace zobu {

namespace {
const QString kCaption = QStringLiteral("载文");
} // namespace

OwnTextLesson::OwnTextLesson(TMainWForm& main, QToolButton* button)
    : QObject(&main), OwnTextBtn(button), main_(main)
{
    OwnTextMenu = new QMenu(button);
    OwnTextMenu->setObjectName("OwnTextMenu");
    QAction* clipboard = OwnTextMenu->addAction(QStringLiteral("从剪贴板载文"));
    clipboard->setObjectName("ClipboardItem");
    QAction* file = OwnTextMenu->addAction(QStringLiteral("从文件载文…"));
    file->setObjectName("FileItem");
    connect(clipboard, &QAction::triggered, this, &OwnTextLesson::LoadFromClipboard);
    connect(file, &QAction::triggered, this, &OwnTextLesson::LoadFromFile);
    // The button opens its menu instead of starting a lesson at once.
    button->disconnect(&main);
    button->setMenu(OwnTextMenu);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolTip(QStringLiteral("练习自己的文章：从剪贴板或文件（GBK、UTF-8、UTF-16）载入，只在本次运行中使用"));
}

OwnTextLesson::~OwnTextLesson() = default;

std::filesystem::path OwnTextLesson::File() const
{
    // The folder exists as soon as a first load is tried, so loaded_ is needed to tell whether a
    // text was accepted.
    return loaded_ && folder_ ? OwnTextFile(folder_->path().toStdString()) : std::filesystem::path();
}

void OwnTextLesson::LoadFromClipboard()
{
    const QString text = QGuiApplication::clipboard()->text();
    // Capturing the local text by reference works because LoadAndStart calls the loader before it
    // returns and does not keep it.
    LoadAndStart([&text](const std::filesystem::path& folder,
                         const ReadOnlyFile* table) { return LoadOwnText(text, folder, table); },
                 QStringLiteral("剪贴板"));
}

void OwnTextLesson::LoadFromFile()
{
    const QStringList files = ChooseFiles(&main_, QStringLiteral("请选择要载文练习的文章"),
                                          QStringLiteral("文本文件 (*.txt *.TXT);;所有文件 (*)"));
    // An empty list means that no file was chosen, and everything stays as it was.
    if (files.isEmpty())
        return;
    const std::filesystem::path source = files.front().toStdString();
    LoadAndStart([&source](const std::filesystem::path& folder,
                           const ReadOnlyFile* table) { return LoadOwnText(source, folder, table); },
                 QFileInfo(files.front()).fileName());
}

void OwnTextLesson::LoadAndStart(const Loader& load, const QString& sourceName)
{
    // A load writes into the folder a running practice may be reading from, so it is refused
    // before anything is touched.
    if (main_.PracticeOn())
        return;
    if (!folder_) {
        auto folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/zobu2005-text-XXXXXX"));
        // folder_ is assigned only once the folder is valid; after a failure it stays null and the
        // next load tries again.
        if (!folder->isValid()) {
            ShowMessage(&main_, MsgKind::Error,
                        QStringLiteral("无法建立载文用的临时文件夹：%1").arg(folder->errorString()), kCaption);
            return;
        }
        folder_ = std::move(folder);
    }
    // The code table measures the text; without it the text is practised all the same.
    std::optional<ReadOnlyFile> table;
    try {
        table.emplace(main_.InstallDir / "ZOBU.FSW");
    } catch (...) {
    }
    const OwnText text = load(folder_->path().toStdString(), table ? &*table : nullptr);
    const QString message = OwnTextMessage(text, sourceName);
    if (text.status != OwnTextStatus::Ready) {
        ShowMessage(&main_, MsgKind::Warning, message, kCaption);
        return;
    }
    // Only this case needs consent, and a No ends here without starting the lesson. Other remarks
    // are shown and the lesson follows; an empty message shows no box.
    if (MostlyLeftOut(text)) {
        if (!AskYesNo(&main_, MsgKind::Warning, message + QStringLiteral("\n大部分字符不能练习，仍要载文练习吗？"), kCaption))
            return;
    } else if (!message.isEmpty()) {
        ShowMessage(&main_, MsgKind::Information, message, kCaption);
    }
    // Must precede the click: until it is set, File() returns an empty path and the lesson would
    // have no text.
    loaded_ = true;
    main_.BitBtn1Click(OwnTextBtn);
}

} // namespace zobu
