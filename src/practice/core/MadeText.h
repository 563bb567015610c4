#pragma once
// The text of a lesson that makes it as it goes, from the learner's record, instead
// of reading a practice file ("智能练习", "薄弱汉字"). The page asks it for each page
// of lines and, on the English page, lets it colour the keyboard picture.
#include <QImage>
#include <QRect>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace zobu {

class MadeText {
public:
    virtual ~MadeText() = default;
    // The practice starts: the lesson reads what it needs. Throws FileError or
    // std::runtime_error (with a message for the learner) when it cannot start.
    virtual void Begin() = 0;
    // The lines of the next page (code page 936 bytes), each at most lineBytes long.
    virtual std::vector<std::string> NextPage(std::size_t lines, std::size_t lineBytes) = 0;
    // The keyboard picture of the page as this lesson shows it, drawn onto a copy of
    // the plain picture; keyArea gives the rectangle of a character's key (empty
    // when it has none).
    virtual void DressKeyboard(QImage& /*picture*/, const std::function<QRect(char)>& /*keyArea*/) {}
};

} // namespace zobu
