/*
 * Holds the fixed catalogue of lessons and answers lookups in it by button Tag or by kind. Both
 * lookups share one linear search: LessonOf turns its kind into a number and goes through
 * FindLesson, which scans the table. The table is constant and lives as long as the program, so
 * the span, pointers and references handed out stay valid and need no freeing.
 */
#include "practice/core/LessonKind.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace zobu {

namespace {

using K = TLessonKind;
using S = TextStart;

constexpr std::string_view kEnglishPage = "TabSheet1";
constexpr std::string_view kChinesePage = "TabSheet3";
constexpr std::string_view kEnglishLabel = "EnglishLabel";
constexpr std::string_view kChineseLabel = "ChLabel";

// The size must match the number of rows. A larger one still compiles and leaves a blank last
// entry of kind 0, which FindLesson(0) would then return.
constexpr std::array<LessonInfo, 22> kLessons{{
    {K::EnglishBeginner, "初学者", "英文指法[初学者]", "ZOBU.OV1", S::Beginning, kEnglishPage, kEnglishLabel},
    {K::EnglishMiddle, "中　级", "英文指法  [中级]", "ZOBU.OV2", S::Random, kEnglishPage, kEnglishLabel},
    {K::EnglishAdvanced, "高　级", "英文指法  [高级]", "ZOBU.OV3", S::Random, kEnglishPage, kEnglishLabel},
    {K::EnglishSymbols, "数字及符号", "英文指法数字符号", "ZOBU.OV4", S::Random, kEnglishPage, kEnglishLabel},
    {K::FrequentChars, "高频字", "高频字", "ZOBU.OV5", S::Beginning, kChinesePage, kChineseLabel},
    {K::SecondLevelCodes, "二级简码", "二级简码", "ZOBU.OV6", S::Random, kChinesePage, kChineseLabel},
    {K::TwoCharWords, "二字词组", "二字词组", "ZOBU.OV8", S::Random, kChinesePage, kChineseLabel},
    {K::ThreeCharWords, "三字词组", "三字词组", "ZOBU.OV9", S::Random, kChinesePage, kChineseLabel},
    {K::FourCharWords, "四字词组", "四字词组", "ZOBU.OVA", S::Random, kChinesePage, kChineseLabel},
    {K::LongWords, "多字词组", "多字词组", "ZOBU.OVB", S::Beginning, kChinesePage, kChineseLabel},
    {K::LastStrokeCodes, "末笔识别码", "末笔识别码", "ZOBU.OVC", S::Random, kChinesePage, kChineseLabel},
    {K::RootChars, "字根字难拆字", " 字根字  及难拆字", "ZOBU.OVD", S::Random, kChinesePage, kChineseLabel},
    {K::RandomArticle, "随机练习", "随机文章", "Lesson.Dat", S::Random, kChinesePage, kChineseLabel},
    {K::SequentialArticle, "顺序练习", "顺序文章", "Lesson.Dat", S::Beginning, kChinesePage, kChineseLabel},
    {K::ThirdLevelCodes, "三级简码", "三级简码", "ZOBU.OV7", S::Beginning, kChinesePage, kChineseLabel},
    {K::OwnText, "载　文", "载文", "OwnText.txt", S::Beginning, kChinesePage, kChineseLabel},
    {K::SmartEnglish, "智能练习", "智能练习", "", S::Made, kEnglishPage, kEnglishLabel},
    {K::WeakChars, "薄弱汉字", "薄弱汉字", "", S::Made, kChinesePage, kChineseLabel},
    {K::AllRootsDrill, "综合练习", "", "", S::None, "TabSheet2", ""},
    {K::MnemonicDrill, "字根口决", "", "", S::None, "KjTabSheet", ""},
    {K::StrokeDrill, "五种基本笔画", "", "", S::None, "BhTabSheet", ""},
    {K::KeyNameDrill, "键名字根", "", "", S::None, "JmTabSheet", ""},
}};

} // namespace

std::span<const LessonInfo> LessonTable() { return kLessons; }

const LessonInfo* FindLesson(int tag)
{
    // The kinds have gaps, so a tag cannot serve as an index: 15 is found at index 14, 20 at index
    // 15, and 16 matches nothing and gives nullptr.
    const auto it = std::find_if(kLessons.begin(), kLessons.end(),
                                 [tag](const LessonInfo& l) { return static_cast<int>(l.kind) == tag; });
    return it == kLessons.end() ? nullptr : &*it;
}

const LessonInfo& LessonOf(TLessonKind kind)
{
    const LessonInfo* info = FindLesson(static_cast<int>(kind));
    // Every TLessonKind needs a row in kLessons. The assert checks this only in builds without
    // NDEBUG, so add the row together with a new enumerator.
    assert(info);
    return *info;
}

} // namespace zobu
