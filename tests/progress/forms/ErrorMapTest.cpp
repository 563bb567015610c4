#include "RecordFixture.h"

#include "practice/core/KeyboardMap.h"
#include "progress/forms/KeyErrorMap.h"
#include "progress/forms/RootErrorMap.h"
#include "progress/forms/TProgressForm.h"
#include "wubi/core/GlyphDraw.h"

#include <QListWidget>

using namespace zobu;
using namespace zobu::test;

namespace {

using ErrorMapTest = RecordTest;

bool Reddish(QColor c) { return c.red() > c.green() + 40; }
bool Greenish(QColor c) { return c.green() > c.red() + 40; }

// The key typed wrong turns red, the key typed right green, a key never typed keeps
// the picture's colour; the tooltip gives the key's figures.
TEST_F(ErrorMapTest, KeyMapColoursTheKeyTypedWrong)
{
    PageTally tally;
    for (int i = 0; i < 4; ++i)
        tally.Key('a', i == 0, 200);
    for (int i = 0; i < 5; ++i)
        tally.Key('s', true, 100);
    AddPractice(PracticeGroup::English, QDateTime::currentDateTime(), 30, 60, tally);

    TProgressForm form(nullptr, *record, install.path());
    KeyErrorMap* map = form.KeyMap;
    const int a = LookupKey("a").key, s = LookupKey("s").key, d = LookupKey("d").key;
    const auto colourAt = [map](int key) { return QColor(map->Picture().pixel(map->KeyArea(key).center())); };
    EXPECT_TRUE(Reddish(colourAt(a)));
    EXPECT_TRUE(Greenish(colourAt(s)));
    KeyErrorMap plain(nullptr, install.path());
    EXPECT_EQ(colourAt(d), QColor(plain.Picture().pixel(map->KeyArea(d).center())));

    const QString tip = map->KeyText(map->KeyArea(a).center());
    for (const char* part : {"键 A", "录入 4 次，错 3 次", "75.0%", "200 毫秒"})
        EXPECT_TRUE(tip.contains(QString::fromUtf8(part))) << part << " in " << tip.toStdString();
}

// Roots answered wrong turn red and lead the list, roots answered right turn green,
// roots never seen stay plain and are not listed.
TEST_F(ErrorMapTest, RootMapColoursRootsAndListsWorstFirst)
{
    PageTally tally;
    tally.RootAnswer("1101", false);
    tally.RootAnswer("1101", false);
    tally.RootAnswer("1102", true);
    tally.RootAnswer("3405", true);
    tally.RootAnswer("3405", false);
    AddPractice(PracticeGroup::Roots, QDateTime::currentDateTime(), 10, 60, tally);

    TProgressForm form(nullptr, *record, install.path());
    RootErrorMap* map = form.RootMap;
    const auto faceOf = [map](const char* code) {
        const QRect cell = map->CellOf(code);
        EXPECT_FALSE(cell.isEmpty()) << code;
        return QColor(map->Picture().pixel(cell.topLeft() + QPoint(1, 1)));
    };
    EXPECT_TRUE(Reddish(faceOf("1101")));
    EXPECT_TRUE(Greenish(faceOf("1102")));
    EXPECT_EQ(faceOf("1103"), kButtonFace);

    std::vector<std::string> listed;
    for (int i = 0; i < map->RootList->count(); ++i)
        listed.push_back(map->RootList->item(i)->data(Qt::UserRole).toString().toStdString());
    EXPECT_EQ(listed, (std::vector<std::string>{"1101", "3405", "1102"}));

    // The tooltip names the root under the mouse, with its picture, not only its key.
    const QString tip = map->RootText(map->CellOf("3405").center());
    for (const char* part : {"W 键第 5 个字根", "错 1/共 2", "<img"})
        EXPECT_TRUE(tip.contains(QString::fromUtf8(part))) << part << " in " << tip.left(200).toStdString();
    EXPECT_TRUE(map->RootText(map->CellOf("1103").center()).contains(QString::fromUtf8("G 键第 3 个字根：还没有练过")));
    EXPECT_TRUE(map->RootText(QPoint(-5, -5)).isEmpty());
}

} // namespace
