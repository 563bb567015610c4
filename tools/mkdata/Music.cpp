/*
 * Pairs each tune source with its output name, then parses each score, arranges it with
 * MinimumTuneSeconds and writes the bytes into the installation folder.
 */
#include "Music.h"

#include "OutputFile.h"
#include "Score.h"

namespace zobu::mkdata {

const std::vector<TuneFile>& TuneFiles()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<TuneFile> tunes = {
        {"Jasmine.txt", "ZOBU.MU1"}, {"OdeToJoy.txt", "ZOBU.MU2"}, {"Farewell.txt", "ZOBU.MU3"},
        {"Canon.txt", "ZOBU.MU4"}, {"Kangding.txt", "ZOBU.MU5"}, {"FurElise.txt", "ZOBU.MU6"},
        {"Lullaby.txt", "ZOBU.MU7"}, {"Greensleeves.txt", "ZOBU.MU8"}, {"Twinkle.txt", "About.mid"},
    };
    return tunes;
}

void WriteMusic(const std::filesystem::path& dataDir, const std::filesystem::path& installDir)
{
    for (const TuneFile& tune : TuneFiles()) {
        const Score score = ParseScore(ReadWholeFile(dataDir / "music" / tune.source));
        WriteIfChanged(installDir / tune.target, ArrangeScore(score, MinimumTuneSeconds));
    }
}

} // namespace zobu::mkdata
