#pragma once
// What the two practice pages share: where the lesson text lies, the button glyphs
// and the picture strip, and pictures of the installation folder.
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <filesystem>
#include <string>


class QPushButton;

namespace zobu {

class PracticeEdit;
class PracticeHost;
class PracticeSession;

// The practice text of the session's lesson, as the host finds it.
std::filesystem::path LessonPath(const PracticeHost& host, const PracticeSession& session);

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
// The strip of a practice page, 40 × 400: the pages, drills, the test and the
// settings panel show the same one.
inline constexpr QSize kPageStripSize{40, 400};

// The rule against skipping ahead: while the line above is shorter than its target,
// the focus goes back to its end. True when it did.
bool BackToLineAbove(PracticeEdit* above, const std::string& aboveTarget);

// A line typed to its target length or beyond: the focus goes to the next line, the
// line is cut to its target and only then is the surplus put at the front of the
// next line, so a surplus that completes that line is counted there alone.
void PassSurplusOn(PracticeEdit* edit, PracticeEdit* next, std::size_t targetBytes);
// A practice text with nothing to type (empty, or only line ends) starts no
// practice: throws FileError naming the file when the first line is empty.
void RefuseEmptyText(const PracticeHost& host, const PracticeSession& session, int firstTag);

// A bitmap button of a practice page.
QPushButton* MakePageButton(QWidget* parent, const char* name, const char* caption, QRect geometry, const QIcon& glyph);

} // namespace zobu
