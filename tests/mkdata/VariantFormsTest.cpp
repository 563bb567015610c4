#include "VariantForms.h"

#include <gtest/gtest.h>

using namespace zobu::mkdata;

TEST(VariantForms, TraditionalAndJapaneseFormsStandInButTrueCharactersDoNot)
{
    VariantForms forms;
    forms.AddDictionary("module.exports = `# CC-CEDICT\n"
                        "円 円 [yuan2] /yen (Japanese currency)/Japanese variant of 圓|圆/\n"
                        "袴 裤 [ku4] /variant of 褲|裤[ku4]/\n"
                        "乾 干 [gan1] /dry/\n"
                        "乾 乾 [qian2] /heaven/\n"
                        "偁 偁 [cheng1] /variant of 稱|称[cheng1]/\n"
                        "祐 祐 [you4] /(of divinity) to bless/\n"
                        "么 么 [yao1] /variant of 幺[yao1]/\n"
                        "後 后 [hou4] /back/behind/\n"
                        "棹 棹 [zhao4] /variant of 桌[zhuo1]/\n"
                        "麼 么 [me5] /interrogative final particle/`;\n");
    forms.AddList("# form\tsimplified\n県\t县\n");
    struct Case { const char32_t form; char32_t simplified; bool traditional; } cases[] = {
        {U'円', U'圆', true}, {U'袴', U'裤', true},  {U'県', U'县', true}, {U'麼', U'么', true},
        {U'偁', U'称', false}, // a plain variant: a stand-in, though not a traditional form
        {U'乾', 0, false},     // also a character of its own
        {U'後', U'后', true},  // in GB2312, yet a traditional form
        {U'祐', 0, false},
        {U'么', 0, false},     // the simplified form of 麼
        {U'棹', 0, false},     // a plain variant in GB2312: a standard character
        {U'国', 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(forms.SimplifiedOf(c.form), c.simplified) << static_cast<unsigned>(c.form);
        EXPECT_EQ(forms.IsTraditional(c.form), c.traditional) << static_cast<unsigned>(c.form);
    }
    EXPECT_TRUE(forms.AnyStandIn(U"春眠不覺曉円"));
    EXPECT_FALSE(forms.AnyStandIn(U"春眠不觉晓"));
}
