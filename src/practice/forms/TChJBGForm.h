#pragma once
// The results report: time used, characters typed, right and wrong, the two
// rates and the speed, with the lesson's caption. Shown modally at the end of a
// practice or a test.
#include "practice/core/LxStat.h"

#include <QDialog>

#include <filesystem>
#include <functional>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;

namespace zobu {

class ShadowLabel;

class TChJBGForm : public QDialog {
    Q_OBJECT
public:
    explicit TChJBGForm(QWidget* mainWindow);

    // Fills every value and the lesson caption.
    void Fill(const TLxStat& stat, std::uint32_t elapsedSecs, const QString& lessonCaption);
    // The rows name answers instead of typed characters (the report of a root drill).
    void ShowAnswerCaptions();
    void SetEmblem(const QPixmap& picture);
    // The background, emblem and OK glyph of the installation, where present.
    void LoadPictures(const std::filesystem::path& installDir);
    // Adds the button "学习记录" in a strip below "返回" (the report grows by the strip);
    // a click runs open with the report as the parent of what it opens.
    void ShowRecordButton(std::function<void(QWidget* parent)> open);
    // Adds the key figures of a Chinese practice, one paragraph a line, in a strip
    // along the bottom (the report grows by it).
    void ShowKeyFigures(const QStringList& lines);

    QLabel* Image3 = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* SumLabel = nullptr;
    QLabel* RnoLabel = nullptr;
    QLabel* WnoLabel = nullptr;
    QLabel* RLiLabel = nullptr;
    QLabel* WLiLabel = nullptr;
    QLabel* AvgNoLabel = nullptr;
    QFrame* Panel2 = nullptr;
    QLabel* Image1 = nullptr;
    ShadowLabel* LxTypeLabel = nullptr; // LxTypeLabel2 over LxTypeLabel
    QFrame* OkPanel = nullptr;
    QLabel* Image4 = nullptr;
    QPushButton* RecordButton = nullptr; // only when ShowRecordButton added it
    QLabel* KeyFiguresLabel = nullptr;   // only when ShowKeyFigures added it
    std::vector<ShadowLabel*> RowCaptions; // the caption of each row, top to bottom

    void OkPanelClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Enter and Esc close the report as "返回" does.
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace zobu
