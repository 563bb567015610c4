/*
 * Builds a long practice text of digits and symbols. MakeSymbolsText opens with fixed drills for
 * the keys and then appends randomly chosen pieces until the text is long enough. A single
 * generator with a fixed seed both picks the piece and fills in its values, so adding, removing or
 * reordering pieces or draws changes the text that follows.
 */
#include "DeterministicRandom.h"
#include "EnglishTexts.h"

#include <array>
#include <functional>

namespace zobu::mkdata {
namespace {

// Keeps leading zeros, as in 007, so the width is fixed; Number gives no padding and varies in
// width.
std::string Digits(DeterministicRandom& r, int count)
{
    std::string s;
    for (int i = 0; i < count; ++i)
        s += static_cast<char>('0' + r.Below(10));
    return s;
}

std::string Number(DeterministicRandom& r, uint32_t below) { return std::to_string(r.Below(below)); }

// Pads to two places but does not shorten: 5 becomes 05, while 123 would stay 123.
std::string TwoDigits(uint32_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// The pieces pick from these tables by their size, so entries can be added without touching the
// pieces, as long as the declared count follows.
constexpr std::array<std::string_view, 12> Items = {
    "apples", "pens", "books", "tickets", "cups", "boxes", "chairs", "maps", "keys", "shirts", "lamps", "stamps"};
constexpr std::array<std::string_view, 10> Names = {
    "anna", "ben", "chen", "david", "li.ming", "mary", "tom", "wang", "zhao", "lucy"};
constexpr std::array<std::string_view, 6> Hosts = {"mail.example.com", "school.edu", "shop.net", "home.org",
    "post.example.org", "office.example.net"};

// One practice piece: a little piece of everyday text full of digits and symbols.
using Piece = std::function<std::string(DeterministicRandom&)>;

const std::vector<Piece>& Pieces()
{
    // Built once on the first call. The lambdas hold no state of their own; the caller's generator
    // is passed by reference and moves on with each draw.
    static const std::vector<Piece> pieces = {
        [](DeterministicRandom& r) { return Digits(r, 3) + " " + Digits(r, 3) + " " + Digits(r, 4); },
        [](DeterministicRandom& r) {
            // The cents need padding: 7 and 5 must read $7.05, not $7.5.
            return std::string(Items[r.Below(Items.size())]) + " $" + Number(r, 100) + "." + TwoDigits(r.Below(100));
        },
        [](DeterministicRandom& r) {
            // Years run from 1990 to 2029, and days stop at 28 so that the date exists in every
            // month, February included.
            return std::to_string(1990 + r.Below(40)) + "-" + TwoDigits(1 + r.Below(12)) + "-"
                + TwoDigits(1 + r.Below(28));
        },
        [](DeterministicRandom& r) { return TwoDigits(r.Below(24)) + ":" + TwoDigits(r.Below(60)); },
        [](DeterministicRandom& r) {
            // Both summands have two digits and the factor one, and the printed result is right:
            // (12 + 34) * 5 = 230.
            const uint32_t a = r.Below(90) + 10, b = r.Below(90) + 10, c = r.Below(9) + 1;
            return "(" + std::to_string(a) + " + " + std::to_string(b) + ") * " + std::to_string(c) + " = "
                + std::to_string((a + b) * c);
        },
        [](DeterministicRandom& r) {
            // The first number is at least 100 and the second at most 99, so the unsigned
            // difference stays at 1 or more and cannot wrap.
            const uint32_t a = r.Below(900) + 100, b = r.Below(99) + 1;
            return std::to_string(a) + " - " + std::to_string(b) + " = " + std::to_string(a - b) + ";";
        },
        [](DeterministicRandom& r) { return Number(r, 101) + "% of " + Number(r, 1000); },
        [](DeterministicRandom& r) {
            return std::string(Names[r.Below(Names.size())]) + "_" + Number(r, 100) + "@"
                + std::string(Hosts[r.Below(Hosts.size())]);
        },
        [](DeterministicRandom& r) { return "(" + Digits(r, 3) + ") " + Digits(r, 3) + "-" + Digits(r, 4); },
        [](DeterministicRandom& r) {
            // The symbols are the point of these pieces; the numbers need not make sense together.
            return "#" + Number(r, 1000) + " & #" + Number(r, 1000) + " ~" + Number(r, 50) + "km";
        },
        [](DeterministicRandom& r) {
            return "a[" + Number(r, 10) + "] = {" + Number(r, 100) + ", " + Number(r, 100) + "};";
        },
        [](DeterministicRandom& r) { return "x^" + Number(r, 5) + " + y^2 < " + Number(r, 500) + "?"; },
        [](DeterministicRandom& r) {
            return "\"" + std::string(Items[r.Below(Items.size())]) + "\" | " + Number(r, 64) + " | '"
                + Number(r, 9) + "'";
        },
        [](DeterministicRandom& r) { return "C:\\data\\" + Digits(r, 4) + ".txt"; },
        [](DeterministicRandom& r) { return Number(r, 10) + "/" + Number(r, 10) + " + " + Number(r, 10) + "/8 !"; },
        [](DeterministicRandom& r) { return "`" + Digits(r, 2) + "` <" + Digits(r, 3) + "> [" + Digits(r, 2) + "]"; },
    };
    return pieces;
}

} // namespace

std::string MakeSymbolsText()
{
    DeterministicRandom random(1517);
    // Each drill line has 40 characters and is repeated three times before the next, so 360
    // characters come before the mixed pieces.
    std::string out;
    // First the digit row itself, key by key, then mixed pieces.
    for (const char* drill : {"111 222 333 444 555 666 777 888 999 000 ",
             "!!! @@@ ### $$$ %%% ^^^ &&& *** ((( ))) ", "-_- =+= [{] ]}[ \\|\\ ;:; '\"' ,<, .>. /?/ "})
        for (int i = 0; i < 3; ++i)
            out += drill;
    // The length is tested before a piece is added, so the text ends on a whole piece, at or
    // slightly beyond 40000 bytes. The piece is drawn first, then its contents.
    while (out.size() < 40000)
        out += Pieces()[random.Below(static_cast<uint32_t>(Pieces().size()))](random) + ' ';
    return out;
}

} // namespace zobu::mkdata
