#include "Pictures.h"

#include "ImageFiles.h"
#include "OutputFile.h"

namespace zobu::mkdata {

const std::vector<PictureFile>& BitmapPictures()
{
    static const std::vector<PictureFile> pictures = {
        {"Keysd.bmp", DrawKeySoundOn}, {"NoKeysd.bmp", DrawKeySoundOff}, {"yyy.bmp", DrawMusicOn},
        {"yyn.bmp", DrawMusicOff}, {"Splash.bmp", DrawSplash}, {"About.bmp", DrawAboutPicture},
        {"Emblem.bmp", DrawEmblem}, {"Report.bmp", DrawReportBackground}, {"OkIcon.bmp", DrawOkIcon},
        {"Setup16.bmp", DrawSetupButton}, {"Help16.bmp", DrawHelpButton}, {"About16.bmp", DrawAboutButton},
        {"Exit16.bmp", DrawExitButton}, {"English32.bmp", DrawEnglishModeGlyph}, {"Roots32.bmp", DrawRootsModeGlyph},
        {"Chinese32.bmp", DrawCharactersModeGlyph}, {"Article32.bmp", DrawArticleModeGlyph},
        {"Test32.bmp", DrawTestModeGlyph},
    };
    return pictures;
}

void WritePictures(const std::filesystem::path& installDir)
{
    WriteIfChanged(installDir / "ZOBU.BGP", EncodeJpeg(DrawBackground(), 90));
    for (const PictureFile& picture : BitmapPictures())
        WriteIfChanged(installDir / picture.name, EncodeBmp(picture.draw()));
}

} // namespace zobu::mkdata
