#pragma once
// "载文" in the article group of the main window: a text of the learner's own, from the
// clipboard or a file, practised as an article for this run. Its practice text lives in a
// private temporary folder made on first use and removed when the program ends.
#include <QObject>

#include <filesystem>
#include <functional>
#include <memory>

class QMenu;
class QTemporaryDir;
class QToolButton;

namespace zobu {

struct OwnText;
class ReadOnlyFile;
class TMainWForm;

class OwnTextLesson : public QObject {
    Q_OBJECT
public:
    // Adds the button with its menu to the article group.
    explicit OwnTextLesson(TMainWForm& main, QToolButton* button);
    ~OwnTextLesson() override;

    // The practice text of this run; empty before a text was loaded.
    std::filesystem::path File() const;

    // "从剪贴板载文": the clipboard's text.
    void LoadFromClipboard();
    // "从文件载文…": a file the learner chooses.
    void LoadFromFile();

    QToolButton* OwnTextBtn = nullptr;
    QMenu* OwnTextMenu = nullptr;

private:
    using Loader = std::function<OwnText(const std::filesystem::path& folder, const ReadOnlyFile* table)>;
    // Loads with load and, when the text can be practised, starts the lesson; otherwise
    // says why and leaves the window as it was.
    void LoadAndStart(const Loader& load, const QString& sourceName);

    TMainWForm& main_;
    std::unique_ptr<QTemporaryDir> folder_;
    bool loaded_ = false;
};

} // namespace zobu
