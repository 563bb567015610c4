#include "practice/core/Score.h"

#include "platform/core/Cp936.h"

namespace zobu {

std::vector<ByteClass> ClassifyBytes(std::string_view text)
{
    std::vector<ByteClass> classes(text.size(), ByteClass::Single);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsLeadByte(static_cast<unsigned char>(text[i])))
            continue;
        classes[i] = ByteClass::Lead;
        if (i + 1 < text.size())
            classes[++i] = ByteClass::Trail;
    }
    return classes;
}

LineScore Score(std::string_view typed, std::string_view target)
{
    LineScore score;
    score.byteRight.resize(typed.size());
    for (std::size_t i = 0; i < typed.size(); ++i) {
        bool right = i < target.size() && typed[i] == target[i];
        if (right && i > 0 && IsLeadByte(static_cast<unsigned char>(target[i - 1])))
            right = typed[i - 1] == target[i - 1];
        score.byteRight[i] = right;
        ++score.counts.typed;
        ++(right ? score.counts.right : score.counts.wrong);
    }
    return score;
}

} // namespace zobu
