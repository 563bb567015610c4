#pragma once
// The About window: the product picture and version, the maker's notes, links to
// the home page and e-mail, a credit line, and the About tune with its toggle.
#include <QDialog>

#include <filesystem>

class QFrame;
class QGroupBox;
class QLabel;
class QToolButton;

namespace zobu {

class MediaPlayer;
class ShadowLabel;

inline const char* const kAboutCaption = "关于ZOBU2005";
inline const char* const kHomePrefix = "主页：";
inline const char* const kMailPrefix = "Email:";

class TAboutForm : public QDialog {
    Q_OBJECT
public:
    // Reads the maker's addresses from the installation; throws FileError when they
    // cannot be read.
    TAboutForm(QWidget* owner, const std::filesystem::path& installDir);

    std::filesystem::path InstallDir;
    bool MusicOn = false;

    QFrame* Panel1 = nullptr;
    QLabel* Image1 = nullptr;
    ShadowLabel* VersionLabel = nullptr; // Label8 over its shadow Label7
    ShadowLabel* NotesLabel = nullptr;   // Label10 over Label9
    QGroupBox* GroupBox1 = nullptr;
    ShadowLabel* HomeLabel = nullptr;    // Label4 over Label1
    ShadowLabel* MailLabel = nullptr;    // Label5 over Label2
    ShadowLabel* CreditLabel = nullptr;  // Label6 over Label3
    QToolButton* MusicBtn = nullptr;
    MediaPlayer* MusicMediaPlayer = nullptr;

    void FormShow();
    void FormClose();
    void MusicBtnClick();
    void MusicMediaPlayerNotify();
    void Image1Click();
    void Label4Click();
    void Label5Click();
    void Label4MouseEnter();
    void Label4MouseLeave();
    void Label5MouseEnter();
    void Label5MouseLeave();
    void Label10Click();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::filesystem::path AboutTune() const;
    std::string email_;
};

} // namespace zobu
