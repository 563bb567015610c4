#include "CharWeights.h"

#include <gtest/gtest.h>

using namespace zobu::mkdata;

// Traditional words turn simplified before their weights are added up per character:
// whole words as the dictionary lists them, else character by character.
TEST(CharWeights, WordWeightsAddUpPerSimplifiedCharacter)
{
    VariantForms forms;
    forms.AddDictionary("著 着 [zhao2] /to touch/\n"
                        "著 著 [zhu4] /to write/\n"
                        "著名 著名 [zhu4 ming2] /famous/\n"
                        "睡著 睡着 [shui4 zhao2] /to fall asleep/\n"
                        "後 后 [hou4] /back/\n"
                        "於 于 [yu2] /in/\n"
                        "於 於 [Wu1] /surname/\n"
                        "麼 么 [me5] /particle/\n"
                        "么 么 [yao1] /variant of 幺[yao1]/\n");
    const CharWeights weights = SumCharWeights("著名\t10\n睡著\t5\n後於\t3\n著\t1\r\n麼\t4\n么\t2\n"
                                               "no weight\n\t7\n的\tmany\n的\t-1\n的\t12x\n",
                                               forms);
    const CharWeights expected = {{U'著', 10}, {U'名', 10}, {U'睡', 5}, {U'着', 6},
                                  {U'后', 3},  {U'于', 3},  {U'么', 6}};
    EXPECT_EQ(weights, expected);
}
