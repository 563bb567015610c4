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
    // A double-byte character of the target is right only when both its bytes are;
    // the classes come from the start of the target, so a trail byte whose value could
    // lead never ties the next character to this one.
    const std::vector<ByteClass> classes = ClassifyBytes(target);
    auto matches = [&](std::size_t i) { return i < typed.size() && i < target.size() && typed[i] == target[i]; };
    LineScore score;
    score.byteRight.resize(typed.size());
    for (std::size_t i = 0; i < typed.size(); ++i) {
        bool right = matches(i);
        if (right && i < classes.size()) {
            if (classes[i] == ByteClass::Trail)
                right = matches(i - 1);
            else if (classes[i] == ByteClass::Lead && i + 1 < typed.size() && i + 1 < classes.size())
                right = matches(i + 1);
        }
        score.byteRight[i] = right;
        ++score.counts.typed;
        ++(right ? score.counts.right : score.counts.wrong);
    }
    return score;
}

} // namespace zobu
