/*
 * Checks the lesson table from two sides. The first test looks up chosen tags with FindLesson and
 * compares the entry with written-out values, then tries tags that must find nothing. The second
 * walks LessonTable and derives what an entry should hold from its tag alone, so a new or
 * renumbered lesson has to fit those ranges too.
 */
#include "practice/core/LessonKind.h"

#include <gtest/gtest.h>

#include <set>

using namespace zobu;

TEST(LessonKind, TagsFindTheirLessons)
{
    struct Case { int tag; std::string_view lessonFile; TextStart start; std::string_view page, caption; };
    const Case cases[] = {
        {1, "ZOBU.OV1", TextStart::Beginning, "TabSheet1", "英文指法[初学者]"},
        {2, "ZOBU.OV2", TextStart::Random, "TabSheet1", "英文指法  [中级]"},
        {7, "ZOBU.OV8", TextStart::Random, "TabSheet3", "二字词组"},
        {12, "ZOBU.OVD", TextStart::Random, "TabSheet3", " 字根字  及难拆字"},
        {13, "Lesson.Dat", TextStart::Random, "TabSheet3", "随机文章"},
        {14, "Lesson.Dat", TextStart::Beginning, "TabSheet3", "顺序文章"},
        {15, "ZOBU.OV7", TextStart::Beginning, "TabSheet3", "三级简码"},
        {41, "", TextStart::None, "TabSheet2", ""},
        {44, "", TextStart::None, "JmTabSheet", ""},
        {21, "", TextStart::Made, "TabSheet1", "智能练习"},
        {22, "", TextStart::Made, "TabSheet3", "薄弱汉字"},
    };
    for (const auto& c : cases) {
        const LessonInfo* info = FindLesson(c.tag);
        // Fatal on purpose: the next lines dereference info.
        ASSERT_NE(info, nullptr) << c.tag;
        EXPECT_EQ(info->file, c.lessonFile) << c.tag;
        EXPECT_EQ(info->start, c.start) << c.tag;
        EXPECT_EQ(info->page, c.page) << c.tag;
        EXPECT_EQ(info->lessonCaption, c.caption) << c.tag;
    }
    // These tags lie just outside the used ranges or in the gaps between them, such as 40 and 45
    // around 41 to 44.
    for (int tag : {0, 16, 40, 45, -1})
        EXPECT_EQ(FindLesson(tag), nullptr) << tag;
    // lessonFile() puts a slash before the bare name in file, but must give an empty string, not a
    // lone slash, for a lesson without a file.
    EXPECT_EQ(LessonOf(TLessonKind::EnglishBeginner).lessonFile(), "/ZOBU.OV1");
    EXPECT_EQ(LessonOf(TLessonKind::StrokeDrill).lessonFile(), "");
}

TEST(LessonKind, TextLessonsEachHaveAFileAndALabel)
{
    std::set<std::string_view> files;
    for (const LessonInfo& info : LessonTable()) {
        const int tag = static_cast<int>(info.kind);
        EXPECT_FALSE(info.buttonCaption.empty()) << tag;
        const bool made = tag == 21 || tag == 22;
        const bool chinese = (tag >= 5 && tag <= 15) || tag == static_cast<int>(TLessonKind::OwnText) || tag == 22;
        // Tag 22 counts as Chinese for its label yet makes its own text, so made has to be taken
        // out here.
        EXPECT_EQ(info.readsText(), (tag <= 4 || chinese) && !made) << tag;
        EXPECT_EQ(info.makesText(), made) << tag;
        EXPECT_EQ(info.file.empty(), !info.readsText()) << tag;
        EXPECT_EQ(info.captionLabel, tag <= 4 || tag == 21 ? "EnglishLabel" : chinese ? "ChLabel" : "") << tag;
        files.insert(info.file);
    }
    EXPECT_EQ(LessonTable().size(), 22u);
    EXPECT_EQ(files.size(), 16u); // 13 texts, Lesson.Dat shared by two kinds, the own text, and none
}
