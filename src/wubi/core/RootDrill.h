#pragma once
// The comprehensive root drill: all roots of the glyph font shuffled into ten pages of
// twenty, and the drawing of a page's cells (roots, answers, marks) onto its picture.
#include "platform/core/ReadOnlyFile.h"

#include <QColor>
#include <QImage>

#include <array>
#include <string>

namespace zobu {

inline constexpr int kRootPoolSize = 200;
inline constexpr int kRootPageCells = 20;
inline constexpr int kRootPages = kRootPoolSize / kRootPageCells;

// Shown when the font's key table cannot feed the drill.
inline constexpr const char* kDamagedRootFont = "字根字库文件已损坏";

struct RootDrill {
    int left = 35;        // x of the first column of cells
    int top = 30;         // y of the first root row
    int rowGap = 60;      // from the first block of cells to the second
    int columnStep = 45;  // between neighbouring cells
    bool shadowOn = true;
    QColor rootColour{0, 255, 0};
    QColor rootShadowColour{0, 0, 0};
    QColor answerColour{0, 0, 0};
    QColor answerShadowColour{255, 255, 255};
    QImage* image = nullptr;
    const ReadOnlyFile* font = nullptr;
    std::array<char, 25> keyLetters{};
    std::array<int, 25> rootCounts{};
    std::array<std::string, kRootPages> pages;  // 20 RootCodes of 4 digits each
    int pageCounter = 0;                        // the page LoadRootPage fills next
};

struct RootPage {
    std::array<int, kRootPageCells> keyIndex{};
    std::array<char, kRootPageCells> keyLetter{};  // the answer expected for the cell
    std::array<std::string, kRootPageCells> code;
    std::array<int, kRootPageCells> rootX{}, rootY{}, answerX{}, answerY{};
};

enum class CellMode { AllRoots = 0, RightAnswer = 1, WrongMark = 2, PositionMark = 3 };

// True when the font can feed the drill: its key table holds the 25 upper-case Wubi
// key letters in order, root counts of 0..12 that add up to 200, and the file holds
// every root glyph the counts name and the drill's two marks.
bool RootFontUsable(const ReadOnlyFile& font);

// Reads the key table and shuffles the 200 roots into ten pages, page counter 0.
// False, and the drill unchanged, when the font is not usable.
bool SetUpRootDrill(RootDrill& drill, const ReadOnlyFile& font, QImage& image);

// The 200 RootCodes in key order (all roots of G first, then F ...), from the counts.
std::string RootPool(const std::array<int, 25>& rootCounts);

// Fills the page from the page at the counter and moves the counter on (after the
// tenth page the first comes again).
void LoadRootPage(RootDrill& drill, RootPage& page);

// Mode 0 draws all twenty roots; the other modes draw cell index's answer cell.
void PaintRootCells(const RootDrill& drill, const RootPage& page, CellMode mode, int index);

// Fills the answer cell of cell index with the face colour.
void EraseRootCell(const RootDrill& drill, const RootPage& page, int index);

} // namespace zobu
