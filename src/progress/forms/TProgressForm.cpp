/*
 * Builds the record window and the ways to open it. The constructor lays out the range box, three
 * charts and two maps, then fills the maps once from the whole record; RangeBoxChange reads the
 * record again for the charts alone whenever another range is chosen. ShowProgressForm runs the
 * window and turns a failure while building it into an error box, and RecordWindowOpener wraps
 * that in a callable that fetches the record at the moment of opening.
 */
#include "progress/forms/TProgressForm.h"

#include "platform/forms/FileDialogs.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/MessageBoxes.h"
#include "progress/forms/KeyErrorMap.h"
#include "progress/forms/ProgressCharts.h"
#include "progress/forms/RootErrorMap.h"

#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace zobu {
namespace {

// Returns the scroll area to be used as the tab and hands the map back through the reference. The
// scroll area owns the page and the page owns the map, so the pointer is good only as long as the
// tab lives.
QWidget* KeyMapPage(KeyErrorMap*& map, const std::filesystem::path& installDir)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    map = new KeyErrorMap(page, installDir);
    auto* legend = new QLabel(QString::fromUtf8("键的颜色表示错误率：绿色很少出错，黄色时有出错，红色常常出错；"
                                                "没有颜色的键还没有练过。鼠标停在键上可看详细数字。"),
                              page);
    legend->setWordWrap(true);
    layout->addWidget(map, 0, Qt::AlignHCenter);
    layout->addWidget(legend);
    layout->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setWidget(page);
    // Lets the page follow the width of the tab, so the legend wraps to it; scroll bars appear
    // once the page cannot shrink further.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    return scroll;
}

// In the learner's documents folder, or the home folder when there is none.
QString SuggestedExportFile()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QDir(folder).filePath(QString::fromUtf8("学习记录.csv"));
}

} // namespace

// Exceptions from reading the record leave the constructor and are caught in ShowProgressForm.
TProgressForm::TProgressForm(QWidget* parent, ProgressRecord& record, const std::filesystem::path& installDir)
    : QDialog(parent), record_(record)
{
    setObjectName("ProgressForm");
    setWindowTitle(QString::fromUtf8("学习记录"));
    setFont(SongFont(13));

    RangeBox = new QComboBox(this);
    RangeBox->setObjectName("RangeBox");
    // Each item carries its range as an int, which RangeBoxChange casts back; the order of the
    // items therefore does not matter to it.
    for (RecordRange r : kRecordRanges)
        RangeBox->addItem(RangeCaption(r), static_cast<int>(r));
    ExportButton = new QPushButton(QString::fromUtf8("导出CSV..."), this);
    ExportButton->setObjectName("ExportButton");
    CloseButton = new QPushButton(QString::fromUtf8("关闭"), this);
    CloseButton->setObjectName("CloseButton");
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QString::fromUtf8("时间范围："), this));
    top->addWidget(RangeBox);
    top->addStretch(1);
    top->addWidget(ExportButton);
    top->addWidget(CloseButton);

    // Made without a parent: the tab widget takes ownership in addTab, as it does for the key map
    // page and RootMap.
    auto* charts = new QWidget;
    auto* chartLayout = new QVBoxLayout(charts);
    SpeedChart = MakeRecordChart(charts, "SpeedChart", QString::fromUtf8("速度（字/分钟）"));
    AccuracyChart = MakeRecordChart(charts, "AccuracyChart", QString::fromUtf8("正确率（%）"));
    chartLayout->addWidget(SpeedChart);
    KeyLengthChart = MakeRecordChart(charts, "KeyLengthChart", QString::fromUtf8("码长（键/字）"));
    chartLayout->addWidget(AccuracyChart);
    chartLayout->addWidget(KeyLengthChart);

    Tabs = new QTabWidget(this);
    Tabs->setObjectName("Tabs");
    Tabs->addTab(charts, QString::fromUtf8("速度、正确率与码长"));
    Tabs->addTab(KeyMapPage(KeyMap, installDir), QString::fromUtf8("键位错误图"));
    RootMap = new RootErrorMap(nullptr, installDir);
    Tabs->addTab(RootMap, QString::fromUtf8("字根错误图"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Tabs, 1);
    // As large as the charts and the root map want, within the screen.
    const QRect screen = this->screen()->availableGeometry();
    // On a screen with 1280 by 600 available the window becomes 1010 wide and 600 - 40 = 560 high.
    resize(std::min(1010, screen.width() - 20), std::min(620, screen.height() - 40));

    // The maps cover the whole record, so they are filled here and not touched when the range
    // changes.
    KeyMap->SetFigures(record_.Keys());
    RootMap->SetFigures(record_.Roots());
    // Draws the first range by hand, as the signal is connected only afterwards; adding the items
    // would otherwise have drawn charts too early. Now still holds the clock here, so a replaced
    // Now shows from the next RangeBoxChange on.
    RangeBoxChange();
    connect(RangeBox, &QComboBox::currentIndexChanged, this, &TProgressForm::RangeBoxChange);
    connect(ExportButton, &QPushButton::clicked, this, &TProgressForm::ExportButtonClick);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TProgressForm::RangeBoxChange()
{
    // Taken once, so the start of the range, the points read and the end of the time axis all
    // count from the same moment.
    const QDateTime now = Now();
    const QDateTime since = RangeStart(static_cast<RecordRange>(RangeBox->currentData().toInt()), now);
    ShowPractices(SpeedChart->chart(), AccuracyChart->chart(), KeyLengthChart->chart(),
                  ReadChartSeries(record_, since, now), since, now);
}

void TProgressForm::ExportButtonClick()
{
    const QString file = ChooseSaveFile(this, QString::fromUtf8("导出学习记录"),
                                        QString::fromUtf8("CSV 文件 (*.csv);;所有文件 (*)"),
                                        SuggestedExportFile());
    // No file name means there is nothing to write, and the window stays as it was.
    if (file.isEmpty())
        return;
    try {
        // Exports the whole record, whatever range the charts show. A failure is told in a box and
        // leaves the window open.
        record_.ExportCsv(std::filesystem::path(file.toStdString()));
    } catch (const std::exception& e) {
        ShowMessage(this, MsgKind::Error, QString::fromUtf8("无法导出学习记录：\n%1").arg(QString::fromUtf8(e.what())));
    }
}

void ShowProgressForm(QWidget* parent, ProgressRecord& record, const std::filesystem::path& installDir)
{
    // Declared outside the try so that only building the window is reported as a record that
    // cannot be read; exec runs after it. The pointer destroys the window on return, even though
    // it may have a parent that would otherwise keep it.
    std::unique_ptr<TProgressForm> form;
    try {
        form = std::make_unique<TProgressForm>(parent, record, installDir);
    } catch (const std::exception& e) {
        ShowMessage(parent, MsgKind::Error, QString::fromUtf8("无法读取学习记录：\n%1").arg(QString::fromUtf8(e.what())));
        return;
    }
    form->setWindowIcon(parent ? parent->windowIcon() : QIcon());
    form->exec();
}

std::function<void(QWidget* parent)> RecordWindowOpener(std::filesystem::path installDir, RecordSource record)
{
    // The folder and the record source are kept inside the callable, so it can outlive the
    // caller's variables. record() runs at each opening, so a record that becomes available later
    // is found.
    return [installDir = std::move(installDir), record = std::move(record)](QWidget* parent) {
        // An empty source and one that gives null both end in the error box.
        if (ProgressRecord* r = record ? record() : nullptr)
            ShowProgressForm(parent, *r, installDir);
        else
            ShowMessage(parent, MsgKind::Error, QString::fromUtf8("学习记录无法打开。"));
    };
}

} // namespace zobu
