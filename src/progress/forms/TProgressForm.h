#pragma once
// The window "学习记录": the learner's speed and accuracy over time per lesson group,
// the key map and the root map of the mistakes, and the export of the whole record
// as CSV for a teacher.
#include "progress/core/RecordRange.h"

#include <QDateTime>
#include <QDialog>

#include <filesystem>
#include <functional>

class QChartView;
class QComboBox;
class QPushButton;
class QTabWidget;

namespace zobu {

class KeyErrorMap;
class ProgressRecord;
class RootErrorMap;

class TProgressForm : public QDialog {
    Q_OBJECT
public:
    // Reads the record once for the maps and once per range chosen.
    TProgressForm(QWidget* parent, ProgressRecord& record, const std::filesystem::path& installDir);

    // The time the ranges count back from; the clock unless a test sets it.
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };

    QComboBox* RangeBox = nullptr;
    QPushButton* ExportButton = nullptr;
    QPushButton* CloseButton = nullptr;
    QTabWidget* Tabs = nullptr;
    QChartView* SpeedChart = nullptr;
    QChartView* AccuracyChart = nullptr;
    QChartView* KeyLengthChart = nullptr;
    KeyErrorMap* KeyMap = nullptr;
    RootErrorMap* RootMap = nullptr;

    void RangeBoxChange();
    void ExportButtonClick();

private:
    ProgressRecord& record_;
};

// Shows the record window modally over parent; a record that cannot be read is told
// in an error box.
void ShowProgressForm(QWidget* parent, ProgressRecord& record, const std::filesystem::path& installDir);

// What the entry points run ("学习记录" in the system menu and on the report): the
// record window over the parent given, on the record that record() gives; when it
// gives none, an error box says the record cannot be opened.
using RecordSource = std::function<ProgressRecord*()>;
std::function<void(QWidget* parent)> RecordWindowOpener(std::filesystem::path installDir, RecordSource record);

} // namespace zobu
