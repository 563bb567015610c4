#pragma once
// The rules of the test notice: how long a test runs, how the notice states it, and
// which input method the notice offers first.
#include <QString>

#include <cstdint>
#include <vector>

namespace zobu {

// The Wubi input method that ships with the program; the notice prefers it.
inline const char* const kShippedImeName = "松风五笔";

// The length of a test in seconds. A stored time of 0 or less would never end (or
// wrap around); such a test runs one minute.
std::uint32_t TestSeconds(std::int32_t storedSecs);

// "[ 10分钟 ]": the whole minutes of the test that will run.
QString TestTimeCaption(std::int32_t storedSecs);

// An installed input method: the name the desktop switches by and the name users see.
struct ImeChoice {
    QString id;
    QString name;
};

// True when a configured name names this input method, by display name or by id.
bool ImeMatches(const ImeChoice& ime, const QString& configured);

// The entry offered first: the shipped Wubi input method when installed, otherwise the
// configured one when installed, otherwise the first entry; -1 for an empty list.
int PreselectIme(const std::vector<ImeChoice>& installed, const QString& configured);

} // namespace zobu
