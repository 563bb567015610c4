#include "platform/core/Cp936.h"
#include "practice/core/MarkLine.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QGuiApplication>

using namespace zobu;

namespace {

const QColor kUntouched(0, 0, 255);

class MarkLineTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!qGuiApp) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            static int argc = 1;
            static char name[] = "test";
            static char* argv[] = {name, nullptr};
            new QGuiApplication(argc, argv);
        }
    }

    MarkLineTest() : image(486, 18, QImage::Format_RGB32)
    {
        font.setFamily("AR PL SungtiL GB");
        font.setPixelSize(16);
        font.setBold(true); // drawn plain whatever the edit's style
        image.fill(kUntouched);
    }

    // What the pixels of columns [x0, x1) and the rows of the text cell hold, the
    // edges left out.
    struct Seen { bool face = false, red = false, dark = false, yellow = false, untouched = false; };
    Seen Look(qreal x0, qreal x1) const
    {
        Seen s;
        const QColor face = ButtonFaceColour();
        for (int x = int(x0) + 1; x < std::min(int(x1) - 1, image.width()); ++x)
            for (int y = 0; y < int(QFontMetricsF(font, &image).height()); ++y) {
                const QColor c = image.pixelColor(x, y);
                s.face |= c == face;
                s.red |= c == kWrongBack;
                s.untouched |= c == kUntouched;
                s.dark |= c.red() < 80 && c.green() < 80 && c.blue() < 80;
                s.yellow |= c.red() > 200 && c.green() > 200 && c.blue() < 80;
            }
        return s;
    }

    qreal Width(const std::string& bytes) const { return QFontMetricsF(font, &image).horizontalAdvance(FromCp936(bytes)); }

    QFont font;
    QImage image;
};

} // namespace

TEST_F(MarkLineTest, WrongCharactersAreYellowOnRed)
{
    const std::string zhong = "\xD6\xD0", wen = "\xCE\xC4", ren = "\xC8\xCB", jin = "\xBD\xED";
    struct Case { std::string target, typed; std::string marks; }; // one mark per character, X = wrong
    const Case cases[] = {
        {zhong + wen, "", "--"},
        {zhong + wen, zhong + ren, "-X"},
        {zhong + wen, jin + wen, "X-"},
        {zhong + wen, "a", "X-"},
        {zhong + wen, "\xD6", "--"},        // stopped inside a character whose lead byte is right
        {"abc", "abd", "--X"},
        {"a\xD6", "a\xD7", "-X"},          // a line cut inside a character
        {"\x81 b", "\x81 c", "-X"},        // an undefined pair keeps its place
        {zhong + "a" + zhong + "a", zhong + "a" + zhong + "ab", "----"}, // extra byte: counted, not drawn
    };
    for (const auto& c : cases) {
        image.fill(kUntouched);
        const LineCounts counts = MarkLine(c.typed, font, image, c.target);
        EXPECT_EQ(counts.typed, int(c.typed.size()));

        qreal x = 0;
        std::size_t b = 0;
        for (char mark : c.marks) {
            const std::size_t len = IsLeadByte(static_cast<unsigned char>(c.target[b])) ? 2 : 1;
            const qreal next = Width(c.target.substr(0, b + len));
            const Seen s = Look(x, next);
            const std::string where = Cp936ToUtf8(c.target) + " / " + Cp936ToUtf8(c.typed) + " @" + std::to_string(b);
            EXPECT_EQ(s.red, mark == 'X') << where;
            EXPECT_EQ(s.yellow, mark == 'X') << where;
            EXPECT_EQ(s.face, mark != 'X') << where;
            EXPECT_EQ(s.dark, mark != 'X') << where;
            EXPECT_FALSE(s.untouched) << where;
            x = next;
            b += len;
        }
        const Seen rest = Look(x + 2, image.width());
        EXPECT_TRUE(rest.untouched && !rest.face && !rest.red) << Cp936ToUtf8(c.target);
    }
}

TEST_F(MarkLineTest, BlankLineWipesAndEmptyTargetDrawsNothing)
{
    MarkLine("", font, image, Utf8ToCp936("中文中文"));
    const LineCounts blank = MarkLine("", font, image, BlankLine());
    EXPECT_EQ(blank, (LineCounts{0, 0, 0}));
    const qreal width = Width(BlankLine());
    const Seen wiped = Look(0, width);
    EXPECT_TRUE(wiped.face);
    EXPECT_FALSE(wiped.dark || wiped.untouched);

    image.fill(kUntouched);
    EXPECT_EQ(MarkLine("ab", font, image, ""), (LineCounts{2, 0, 2}));
    EXPECT_EQ(image.pixelColor(1, 8), kUntouched);
    EXPECT_EQ(image.pixelColor(40, 8), kUntouched);
}

namespace {

// The space that ends a line of running text shows a faint mark in its own cell, in
// the wrong colours when it was typed wrong; nothing else of the line changes, and a
// line that ends otherwise draws as without the mark.
TEST_F(MarkLineTest, TheSpaceThatEndsALineShowsAFaintMark)
{
    struct Case { std::string typed; std::string target; QColor mark; };
    const Case cases[] = {
        {"", "to be ", kEndSpaceMark},
        {"to be ", "to be ", kEndSpaceMark},
        {"to bex", "to be ", kWrongText},
        {"", "to be", QColor()},
        {"", " ", kEndSpaceMark},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed + "|" + c.target);
        image.fill(kUntouched);
        MarkLine(c.typed, font, image, c.target);
        const QImage plain = image;
        image.fill(kUntouched);
        MarkLine(c.typed, font, image, c.target, true);
        const qreal cell = Width(c.target.substr(0, c.target.size() - 1));
        int markPixels = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y) == plain.pixelColor(x, y))
                    continue;
                EXPECT_GE(x, int(cell)) << x << "," << y;
                EXPECT_EQ(image.pixelColor(x, y), c.mark) << x << "," << y;
                ++markPixels;
            }
        EXPECT_EQ(markPixels > 4, c.mark.isValid());
    }
}

} // namespace

// A picture that keeps its look draws again only what a key changed, and shows after
// every step what one whole drawing of the line over the same picture shows: typing right and wrong, taking
// keys back, another font, another resolution, another target, a picture written in
// between.
TEST_F(MarkLineTest, AKeptLookDrawsAsAFreshDrawing)
{
    const std::string target = ToCp936(QString::fromUtf8("五笔字型 typing 汉字 line "));
    const std::string other = ToCp936(QString::fromUtf8("another line of text 的 "));
    const MarkTarget kept = DecodeTarget(target), keptOther = DecodeTarget(other);
    QFont small(font);
    small.setPixelSize(12);
    QImage sharp(972, 36, QImage::Format_RGB32);
    sharp.setDevicePixelRatio(2);
    sharp.fill(kUntouched);
    MarkedLook look;
    struct Step {
        const char* what;
        std::string typed;
        const MarkTarget* target;
        const QFont* font;
        QImage* picture;
        bool changes;  // whether the step changes anything on the picture
    };
    const std::string t = target;
    const Step steps[] = {
        {"first drawing", "", &kept, &font, &image, true},
        {"right keys", t.substr(0, 4), &kept, &font, &image, false},
        {"a wrong key", t.substr(0, 4) + "x", &kept, &font, &image, true},
        {"right again", t.substr(0, 4) + "x" + t.substr(5, 3), &kept, &font, &image, false},
        {"the wrong key taken back", t.substr(0, 4), &kept, &font, &image, true},
        {"wrong at both ends", "x" + t.substr(1, 20) + "yy", &kept, &font, &image, true},
        {"the last space wrong", t.substr(0, t.size() - 1) + "x", &kept, &font, &image, true},
        {"another font", t.substr(0, 6), &kept, &small, &image, true},
        {"another resolution", t.substr(0, 6), &kept, &font, &sharp, true},
        {"another target", "an", &keptOther, &font, &sharp, true},
        {"written over", "an", &keptOther, &font, &sharp, true},
    };
    for (const Step& step : steps) {
        if (std::string_view(step.what) == "written over")
            step.picture->fill(kUntouched);
        // The picture as a whole drawing over what it showed before leaves it.
        QImage whole = step.picture->copy();
        MarkLine(step.typed, *step.font, whole, step.target->bytes, true);
        const LineScore score = Score(step.typed, step.target->bytes);
        const QRect drawn = DrawMarkedLine(score, step.typed.size(), *step.font, *step.picture, *step.target, true, &look);
        EXPECT_EQ(!drawn.isEmpty(), step.changes) << step.what;
        EXPECT_EQ(*step.picture, whole) << step.what;
    }
}
