/*
 * Prepares the folders, record and message hook that the record window's tests share, and gives
 * them helpers to add practices and count charted points. Set-up writes the key rectangles and the
 * root font into the installation folder, so a form built afterwards finds them there. Practices
 * go through the record itself, and the charts are read back from the view's series.
 */
#include "RecordFixture.h"

#include "common/FileBytes.h"
#include "platform/forms/MessageBoxes.h"
#include "practice/core/KeyRect.h"
#include "wubi/core/GlyphFont.h"

#include <QChartView>
#include <QLineSeries>

namespace zobu::test {
namespace {

GlyphFont EightRootsPerKey()
{
    GlyphFont font;
    for (std::size_t k = 0; k < font.rootCounts.size(); ++k) {
        font.rootCounts[k] = 8;
        for (auto& glyph : font.roots[k])
            for (int r = 4; r < 12; ++r)
                for (int c = 4; c < 12; ++c)
                    SetGlyphPixel(glyph, 1, c, r);
    }
    // Two blank marks; only the roots get a picture, a square of 8 by 8 pixels.
    font.marks = {Glyph64{}, Glyph64{}};
    return font;
}

} // namespace

void RecordTest::SetUp()
{
    // The order matters: English keys first, then root keys from index kFirstRootKey on. Key 13,
    // for example, lies in column 1 of row 1 and gets 50, 42, 94, 78.
    std::vector<KeyRect> rects;
    for (int n = 0; n < kFirstRootKey; ++n) // English keys of 44 x 36
        rects.push_back({(n % 12) * 48 + 2, (n / 12) * 40 + 2, (n % 12) * 48 + 46, (n / 12) * 40 + 38});
    for (int k = 0; k < kKeyRectCount - kFirstRootKey; ++k) // root keys of 58 x 63
        rects.push_back({(k % 10) * 60 + 2, (k / 10) * 65 + 2, (k % 10) * 60 + 60, (k / 10) * 65 + 65});
    WriteBytes(install / "ZOBU.KPF", EncodeKeyRects(rects));
    WriteBytes(install / "ZOBU.ZGF", EncodeGlyphFont(EightRootsPerKey()));
    record = std::make_unique<ProgressRecord>(data / "progress.sqlite");
    // Error texts are kept for the tests to count; other kinds are answered without being kept.
    SetMessageHook([this](MsgKind kind, const QString& text, const QString&, MsgButtons) {
        if (kind == MsgKind::Error)
            errors.push_back(text);
        return true;
    });
}

void RecordTest::TearDown()
{
    // The hook holds a pointer to this fixture, so it must not outlive the test.
    SetMessageHook({});
}

void RecordTest::AddPractice(PracticeGroup group, const QDateTime& started, double speed, double accuracy,
                             const PageTally& tally, int keysUsed)
{
    PracticeRecord figures;
    figures.id = record->BeginPractice(group == PracticeGroup::Test ? 0 : 1, group, started);
    figures.started = started;
    figures.group = group;
    figures.seconds = 60;
    figures.typed = 100;
    // The cast drops the fraction: an accuracy of 95.5 gives 95 right and 5 wrong, while the
    // accuracy field keeps 95.5.
    figures.right = static_cast<int>(accuracy);
    figures.wrong = 100 - figures.right;
    figures.speed = speed;
    figures.accuracy = accuracy;
    figures.keysUsed = keysUsed;
    figures.keysCounted = keysUsed > 0;
    record->WritePage(figures, tally);
}

std::map<QString, int> ChartPoints(const QChartView* view)
{
    std::map<QString, int> points;
    for (QAbstractSeries* s : view->chart()->series())
        if (auto* line = qobject_cast<QLineSeries*>(s))
            points[line->name()] += static_cast<int>(line->count());
    return points;
}

} // namespace zobu::test
