/*
 * Builds the common parts of the password dialogs and clears the text typed into them. Each edit
 * sets its text anew after a user's change, which keeps its undo history empty. WipeEdit empties
 * the edit and passes the text it took out to the QString overload of WipeText.
 */
#include "admin/forms/PasswordEdits.h"

#include "platform/forms/Fonts.h"
#include "platform/forms/PanelWidgets.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <sodium.h>

namespace zobu {

void StyleAdminDialog(QDialog* dialog, const char* caption, int width, int height)
{
    dialog->setWindowTitle(QString::fromUtf8(caption));
    // CustomizeWindowHint switches off the default title-bar hints, so just the ones named here
    // apply and no minimize or maximize button is asked for.
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                           | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog->setFixedSize(width, height);
    const QPixmap picture = GradientPicture(QSize(width, height), QColor(236, 242, 250), QColor(176, 198, 228));
    auto* image = new QLabel(dialog);
    image->setObjectName("Image1");
    image->setGeometry(0, 0, width, height);
    image->setScaledContents(true);
    image->setPixmap(picture);
    image->lower();
}

QLineEdit* MakePasswordEdit(QWidget* parent, const char* name, const char* label, int left, int top)
{
    auto* caption = new QLabel(QString::fromUtf8(label), parent);
    caption->setFont(SongFont(12));
    caption->adjustSize();
    // Puts the caption's right edge 4 pixels before the edit, which needs the width from
    // adjustSize: with left 100 and a caption 60 wide, x is 36.
    caption->move(left - caption->width() - 4, top + 3);
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(left, top, 121, 21);
    edit->setMaxLength(8);
    edit->setEchoMode(QLineEdit::Password);
    // No undo history: setting the text anew drops what the edit kept of each keystroke.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit] {
        const int caret = edit->cursorPosition();
        QString text = edit->text();
        edit->setText(text);
        edit->setCursorPosition(caret);
        WipeText(text);
    });
    caption->setBuddy(edit);
    return edit;
}

QPushButton* MakeDialogButton(QWidget* parent, const char* name, const char* caption, int left, int top)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    b->setGeometry(left, top, 89, 25);
    b->setFont(SongFont(12));
    return b;
}

void WipeText(QString& text)
{
    text.fill(QChar(0));
    text.clear();
}

void WipeText(std::string& text)
{
    // Unlike a plain memset, sodium_memzero is not optimized away when the buffer is not read
    // again.
    sodium_memzero(text.data(), text.size());
    text.clear();
}

void WipeEdit(QLineEdit* edit)
{
    QString text = edit->text();
    edit->setText(QString()); // unlike clear(), leaves nothing to undo
    WipeText(text);
}

} // namespace zobu
