/*
 * Turns the text of a tune into a Score: timed notes, chords and the voices of each pass. Fields
 * cuts the text into named values, ParseScore checks them and works out beatTicks, and the melody,
 * chord and voice parsers then fill in the score. The order matters: both music parsers need beats
 * and beatTicks, and ParseChords compares its total with the length that ParseMelody leaves
 * behind. Times are ticks from the start of the tune.
 */
#include "Midi.h"
#include "Score.h"

#include "platform/core/Errors.h"

#include <cctype>
#include <map>
#include <sstream>

namespace zobu::mkdata {
namespace {

// Semitones above the tonic for degrees 1 to 7, indexed by degree minus one.
constexpr int MajorScale[] = {0, 2, 4, 5, 7, 9, 11};

[[noreturn]] void Fail(const std::string& what) { throw ZobuError("tune: " + what); }

// "F4", "Bb3", "C#5" to a MIDI key (C4 = 60).
int ParseKeyName(const std::string& name)
{
    static const std::map<char, int> letters = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    if (name.size() < 2 || !letters.contains(name[0]))
        Fail("bad tonic " + name);
    int key = letters.at(name[0]);
    size_t i = 1;
    if (name[i] == '#' || name[i] == 'b')
        key += name[i++] == '#' ? 1 : -1;
    // The accidental may have used up the name, as in "C#", so the length is tested again before
    // the octave is read.
    if (i >= name.size() || !std::isdigit(static_cast<unsigned char>(name[i])))
        Fail("bad tonic " + name);
    // The + 1 puts C0 at key 12; Bb3 gives 11 - 1 + 12 * 4 = 58.
    return key + 12 * (name[i] - '0' + 1);
}

// Splits "name: value" lines; lines that do not start a new field continue the last.
std::map<std::string, std::string> Fields(std::string_view text)
{
    std::map<std::string, std::string> fields;
    std::istringstream in{std::string(text)};
    std::string line, current;
    while (std::getline(in, line)) {
        // Only the first column marks a comment, so a continuation line that opens with a sharp
        // has to be indented or it is dropped.
        if (line.empty() || line[0] == '#')
            continue;
        const size_t colon = line.find(':');
        // A name must start in the first column and reach its colon before any space or bar, which
        // keeps ordinary rows of notes from opening a field.
        if (!std::isspace(static_cast<unsigned char>(line[0])) && colon != std::string::npos
            && line.find_first_of(" |") > colon) {
            current = line.substr(0, colon);
            // A repeated name replaces the earlier value.
            fields[current] = line.substr(colon + 1);
        } else if (!current.empty()) {
            // The added space keeps the last token of one line apart from the first of the next.
            fields[current] += " " + line;
        }
    }
    return fields;
}

// Reads an optional sharp or flat at token[i] as +1 or -1 and moves i past it; without one, i
// stays put and the shift is 0.
int Accidental(const std::string& token, size_t& i)
{
    if (i < token.size() && (token[i] == '#' || token[i] == 'b'))
        return token[i++] == '#' ? 1 : -1;
    return 0;
}

void ParseMelody(Score& score, const std::string& text, int tonic)
{
    std::istringstream in(text);
    std::string token;
    uint32_t now = 0, barStart = 0;
    int bar = 1;
    // Tells whether a dash has a note to lengthen. It outlives bar lines, so a dash after one
    // holds the note over; after a rest or at the very start a dash only moves time on.
    bool lastIsNote = false;
    const uint32_t barTicks = score.beatTicks * static_cast<uint32_t>(score.beats);
    while (in >> token) {
        if (token == "|") {
            if (now == barStart)
                continue; // the bar line that opens a line of the score
            // Runs only when a bar line closes the bar. A short last bar without one is caught in
            // ParseChords, whose total is a whole number of bars.
            if (now - barStart != barTicks)
                Fail(score.title + ": bar " + std::to_string(bar) + " holds " + std::to_string(now - barStart)
                    + " ticks, not " + std::to_string(barTicks));
            barStart = now;
            ++bar;
            continue;
        }
        if (token == "-") {
            if (lastIsNote)
                score.melody.back().length += score.beatTicks;
            now += score.beatTicks;
            continue;
        }
        // A token holds one note or several beamed together, such as 3_5_.
        for (size_t i = 0; i < token.size();) {
            const int shift = Accidental(token, i);
            if (i >= token.size() || token[i] < '0' || token[i] > '7')
                Fail(score.title + ": bad note " + token);
            const int degree = token[i++] - '0';
            int octave = 0;
            uint32_t length = score.beatTicks;
            // Marks run until the next digit or accidental, which belongs to the following note:
            // 3_5_ gives two notes of half a beat.
            for (; i < token.size() && !std::isdigit(static_cast<unsigned char>(token[i])) && token[i] != '#'
                 && token[i] != 'b';
                 ++i) {
                // Marks act from left to right on the length so far: 3_. is half a beat plus half
                // of that, three quarters of a beat.
                switch (token[i]) {
                case '\'': ++octave; break;
                case ',': --octave; break;
                case '_': length /= 2; break;
                case '.': length += length / 2; break;
                default: Fail(score.title + ": bad note " + token);
                }
            }
            lastIsNote = degree != 0;
            // Degree 0 is a rest: it takes time but adds no note. With tonic 60, #4' becomes 60 +
            // 5 + 1 + 12 = 78.
            if (lastIsNote)
                score.melody.push_back({now, length, tonic + MajorScale[degree - 1] + shift + 12 * octave});
            now += length;
        }
    }
    score.length = now;
}

void ParseChords(Score& score, const std::string& text, int tonic)
{
    // Diatonic qualities of the degrees: third and fifth above the root.
    static constexpr int thirds[] = {4, 3, 3, 4, 4, 3, 3};
    static constexpr int fifths[] = {7, 7, 7, 7, 7, 7, 6};
    std::istringstream bars(text);
    std::string barText;
    uint32_t barStart = 0;
    const uint32_t barTicks = score.beatTicks * static_cast<uint32_t>(score.beats);
    while (std::getline(bars, barText, '|')) {
        std::istringstream in(barText);
        std::vector<std::string> tokens;
        for (std::string t; in >> t;)
            tokens.push_back(t);
        // An empty stretch between bar lines takes no time, so a bar line may open or close a row.
        if (tokens.empty())
            continue;
        // The chords of a bar share it equally: two in a bar of four beats get two beats each.
        const uint32_t each = barTicks / static_cast<uint32_t>(tokens.size());
        for (size_t n = 0; n < tokens.size(); ++n) {
            const std::string& token = tokens[n];
            size_t i = 0;
            const int shift = Accidental(token, i);
            if (i >= token.size() || token[i] < '1' || token[i] > '7')
                Fail(score.title + ": bad chord " + token);
            const int degree = token[i++] - '1';
            ScoreChord chord;
            chord.start = barStart + static_cast<uint32_t>(n) * each;
            chord.length = each;
            chord.root = tonic + MajorScale[degree] + shift;
            // The degree sets the quality until a letter below overrides it. With tonic 60, the
            // token 57 gives root 67 and tones 4, 7, 10, 0.
            chord.tones = {thirds[degree], fifths[degree], 0, 0};
            for (; i < token.size(); ++i) {
                switch (token[i]) {
                case 'm': chord.tones[0] = 3; chord.tones[1] = 7; break;
                case 'M': chord.tones[0] = 4; chord.tones[1] = 7; break;
                case 'd': chord.tones[0] = 3; chord.tones[1] = 6; break;
                case '7': chord.tones[2] = 10; break;
                default: Fail(score.title + ": bad chord " + token);
                }
            }
            score.chords.push_back(chord);
        }
        barStart += barTicks;
    }
    if (barStart != score.length)
        Fail(score.title + ": chords last " + std::to_string(barStart) + " ticks, the melody "
            + std::to_string(score.length));
}

std::vector<PassVoices> ParseVoices(const std::string& text)
{
    std::vector<PassVoices> passes;
    std::istringstream in(text);
    for (std::string group; in >> group;) {
        // Slots the group leaves out stay at -1, the value a dash also gives: 12/-/33 reads as 12,
        // -1, 33, -1.
        PassVoices voices{-1, -1, -1, -1};
        std::istringstream parts(group);
        std::string part;
        for (size_t n = 0; n < voices.size() && std::getline(parts, part, '/'); ++n)
            voices[n] = part == "-" ? -1 : std::stoi(part);
        passes.push_back(voices);
    }
    if (passes.empty())
        Fail("no voices");
    return passes;
}

} // namespace

Score ParseScore(std::string_view text)
{
    auto fields = Fields(text);
    for (const char* required : {"title", "tonic", "tempo", "meter", "voices", "melody", "chords"})
        if (!fields.contains(required))
            Fail(std::string("missing field ") + required);
    auto trim = [](std::string s) {
        // For a blank string npos erases everything here, and npos + 1 wraps to 0 in the next
        // step.
        s.erase(0, s.find_first_not_of(' '));
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    };
    Score score;
    score.title = trim(fields["title"]);
    // This field is optional: indexing the map yields an empty string when it is absent.
    score.source = trim(fields["source"]);
    score.tempo = std::stoi(fields["tempo"]);
    const std::string meter = trim(fields["meter"]);
    const size_t slash = meter.find('/');
    if (slash == std::string::npos)
        Fail(score.title + ": meter must read beats/unit");
    score.beats = std::stoi(meter.substr(0, slash));
    score.unit = std::stoi(meter.substr(slash + 1));
    if (score.tempo < 20 || score.tempo > 240 || score.beats < 1 || score.beats > 12
        || (score.unit != 2 && score.unit != 4 && score.unit != 8))
        Fail(score.title + ": bad tempo or meter");
    // In 6/8 a beat is half a quarter note and a bar lasts three quarters; the check above keeps
    // the divisor from being 0.
    score.beatTicks = TicksPerQuarter * 4 / static_cast<uint32_t>(score.unit);
    const int tonic = ParseKeyName(trim(fields["tonic"]));
    ParseMelody(score, fields["melody"], tonic);
    if (score.melody.empty())
        Fail(score.title + ": no notes");
    ParseChords(score, fields["chords"], tonic);
    score.passes = ParseVoices(fields["voices"]);
    return score;
}

} // namespace zobu::mkdata
