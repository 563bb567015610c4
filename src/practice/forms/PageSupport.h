#pragma once
// What the two practice pages share: where the lesson text lies, the button glyphs
// and the picture strip, and pictures of the installation folder.
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <filesystem>
#include <string>

#include "practice/core/Score.h"

#include <span>
#include <vector>

class QPushButton;

namespace zobu {

class LinePicture;
class PracticeEdit;
class TMainWForm;

// InstallDir followed by the lesson's file (which starts with a separator).
std::filesystem::path LessonPath(const TMainWForm& main);

// The picture file name of the installation folder; a picture that is missing or
// unreadable gives a plain picture of fallbackSize. With a scale above 1 (0: the
// screen's device pixel ratio) its copy of twice the size is taken where there is
// one, with a device pixel ratio of 2.
QImage LoadInstallPicture(const std::filesystem::path& installDir, const char* name, QSize fallbackSize,
                          qreal scale = 1);

// Glyphs of the "下一页" and "结束练习" buttons and the strip along a page's left edge.
QIcon NextPageGlyph();
QIcon EndPracticeGlyph();
QPixmap PageStrip(QSize size);

// MarkLine of every line of a page: edits[i] and pictures[i] against the target line of
// the edit's Tag.
std::vector<LineCounts> MarkPageLines(const TMainWForm& main, std::span<PracticeEdit* const> edits,
                                      std::span<LinePicture* const> pictures);
// The same against target lines by Tag that a window keeps for itself.
std::vector<LineCounts> MarkPageLines(std::span<PracticeEdit* const> edits, std::span<LinePicture* const> pictures,
                                      std::span<const std::string> targetLines);
// The counts of every line of a page, pictures left as they are.
std::vector<LineCounts> ScorePageLines(const TMainWForm& main, std::span<PracticeEdit* const> edits);
// Adds the counts of a page's lines to the practice statistics at the elapsed time.
void AddPageToLxStat(TMainWForm& main, const std::vector<LineCounts>& lines);
// The rule against skipping ahead: while the line above is shorter than its target,
// the focus goes back to its end. True when it did.
bool BackToLineAbove(const TMainWForm& main, PracticeEdit* above);
bool BackToLineAbove(PracticeEdit* above, const std::string& aboveTarget);

// A line typed to its target length or beyond: the focus goes to the next line, the
// line is cut to its target and only then is the surplus put at the front of the
// next line, so a surplus that completes that line is counted there alone.
void PassSurplusOn(PracticeEdit* edit, PracticeEdit* next, std::size_t targetBytes);
// A practice text with nothing to type (empty, or only line ends) starts no
// practice: throws FileError naming the file when the first line is empty.
void RefuseEmptyText(const TMainWForm& main, int firstTag);

// A bitmap button of a practice page.
QPushButton* MakePageButton(QWidget* parent, const char* name, const char* caption, QRect geometry, const QIcon& glyph);

} // namespace zobu
