/*
 * Installs Qt's Chinese translation in the running application, then builds two message boxes and
 * a file dialog and reads the captions they got. The translator goes in first because the widgets
 * fetch their texts while they are set up, and it comes out at the end because it acts on the
 * whole application.
 */
#include "platform/forms/QtTranslations.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

using namespace zobu;

namespace {

// Qt's standard texts carry a mnemonic ("是(&Y)"); the reader sees the text without it.
QString Shown(const QAbstractButton* button)
{
    // A missing button gives an empty text, so the check on it fails without a null pointer being
    // read.
    return button ? QString(button->text()).remove(QLatin1Char('&')) : QString();
}

} // namespace

TEST(QtTranslations, MessageBoxesAndFileDialogsSpeakChinese)
{
    QTranslator* translator = InstallQtTranslations(*qApp);
    ASSERT_NE(translator, nullptr);

    QMessageBox question(QMessageBox::Question, "t", "x", QMessageBox::Yes | QMessageBox::No);
    // Only the start is compared, since removing the ampersand from "是(&Y)" still leaves "是(Y)".
    EXPECT_TRUE(Shown(question.button(QMessageBox::Yes)).startsWith(QStringLiteral("是")));
    EXPECT_TRUE(Shown(question.button(QMessageBox::No)).startsWith(QStringLiteral("否")));
    QMessageBox info(QMessageBox::Information, "t", "x", QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_TRUE(Shown(info.button(QMessageBox::Ok)).startsWith(QStringLiteral("确定")));
    EXPECT_TRUE(Shown(info.button(QMessageBox::Cancel)).startsWith(QStringLiteral("取消")));

    QFileDialog files(nullptr, "t");
    // A native dialog has no Qt child widgets, and the findChild calls below would return null.
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setAcceptMode(QFileDialog::AcceptOpen);
    const auto* lookIn = files.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    const auto* fileName = files.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    const auto* buttons = files.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_TRUE(lookIn && fileName && buttons);
    EXPECT_TRUE(lookIn->text().startsWith(QStringLiteral("查找范围"))) << lookIn->text().toStdString();
    EXPECT_TRUE(fileName->text().startsWith(QStringLiteral("文件名"))) << fileName->text().toStdString();
    EXPECT_TRUE(Shown(buttons->button(QDialogButtonBox::Open)).startsWith(QStringLiteral("打开")))
        << Shown(buttons->button(QDialogButtonBox::Open)).toStdString();

    // The other tests of this program read Qt's English texts.
    QCoreApplication::removeTranslator(translator);
    delete translator;
}
