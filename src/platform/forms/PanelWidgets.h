#pragma once
// Small builders for the fixed-geometry controls of the settings panel and its dialogs.
#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace zobu {

QGroupBox* MakeGroup(QWidget* parent, const char* name, const char* title, QRect geometry);
QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const char* caption, QPoint at);
QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, QRect geometry);
// A plain caption at a point, sized to its text.
QLabel* MakeCaption(QWidget* parent, const char* text, QPoint at, QColor colour = Qt::black);

// A caption as a pair of labels one pixel apart, a light one under a dark one, both
// wrapped into the rectangle. Returns the front label.
QLabel* MakeEmbossedText(QWidget* parent, const char* frontName, const char* shadowName, const QString& text,
                         QRect geometry, QColor front = QColor(0, 0, 128));
// Writes a caption into both labels of an embossed pair.
void SetEmbossedText(QLabel* front, const QString& text);

// Makes the open list of a combo box a short scrolling list below it, whatever the
// style: some styles lay a list over the whole screen, around the current entry.
void FitComboList(QComboBox* box);

// A vertical gradient picture.
QPixmap GradientPicture(QSize size, QColor from, QColor to);

} // namespace zobu
