/*
 * Maps file names to drawing functions and writes the results, the background as JPEG and the
 * listed pictures as BMP. WritePictures walks both tables, so a new BMP needs only a row in one of
 * them.
 */
#include "Pictures.h"

#include "ImageFiles.h"
#include "OutputFile.h"

namespace zobu::mkdata {

const std::vector<PictureFile>& BitmapPictures()
{
    // The lambdas wrap functions that take a scale: a default argument is not part of a function's
    // type, so such a function does not convert to the plain pointer in PictureFile.
    static const std::vector<PictureFile> pictures = {
        {"Keysd.bmp", DrawKeySoundOn}, {"NoKeysd.bmp", DrawKeySoundOff}, {"yyy.bmp", DrawMusicOn},
        {"yyn.bmp", DrawMusicOff}, {"Splash.bmp", [] { return DrawSplash(); }},
        {"About.bmp", [] { return DrawAboutPicture(); }}, {"Emblem.bmp", [] { return DrawEmblem(); }},
        {"Report.bmp", [] { return DrawReportBackground(); }}, {"OkIcon.bmp", DrawOkIcon},
        {"Setup16.bmp", DrawSetupButton}, {"Help16.bmp", DrawHelpButton}, {"About16.bmp", DrawAboutButton},
        {"Exit16.bmp", DrawExitButton}, {"English32.bmp", DrawEnglishModeGlyph}, {"Roots32.bmp", DrawRootsModeGlyph},
        {"Chinese32.bmp", DrawCharactersModeGlyph}, {"Article32.bmp", DrawArticleModeGlyph},
        {"Test32.bmp", DrawTestModeGlyph},
    };
    return pictures;
}

const std::vector<PictureFile>& DoubleSizePictures()
{
    static const std::vector<PictureFile> pictures = {
        {"Splash@2x.bmp", [] { return DrawSplash(2); }}, {"About@2x.bmp", [] { return DrawAboutPicture(2); }},
        {"Emblem@2x.bmp", [] { return DrawEmblem(2); }}, {"Report@2x.bmp", [] { return DrawReportBackground(2); }},
    };
    return pictures;
}

void WritePictures(const std::filesystem::path& installDir)
{
    WriteIfChanged(installDir / "ZOBU.BGP", EncodeJpeg(DrawBackground(), 90));
    // Pointers avoid copying the tables, which are static and so outlive the loop.
    for (const auto* list : {&BitmapPictures(), &DoubleSizePictures()})
        for (const PictureFile& picture : *list)
            WriteIfChanged(installDir / picture.name, EncodeBmp(picture.draw()));
}

} // namespace zobu::mkdata
