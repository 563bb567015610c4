/*
 * A fixed-size report dialog whose constructor builds every row and draws its own pictures, so it
 * is complete before any file is loaded. Fill then writes the figures, and LoadPictures swaps in
 * those pictures that can be read. ShowRecordButton and ShowKeyFigures each make the dialog
 * taller, stretch the backdrop and centre it again. Mouse and keyboard both close it through
 * OkPanelClick.
 */
#include "practice/forms/TChJBGForm.h"

#include "platform/forms/DevicePicture.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/InstallPictures.h"
#include "platform/forms/ShadowLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace zobu {
namespace {

const QColor kGreen(0, 128, 0);
const QColor kBlue(0, 0, 255);
const QColor kNavy(0, 0, 128);

// One line of the report. Caption and unit share the colour, and top is in pixels within Panel1.
struct Row {
    const char* caption;
    const char* unit; // nullptr: no unit (the time row)
    QColor colour;
    int top;
};

// The order matters: ShowAnswerCaptions replaces captions by index. The tops and colours of the
// value labels are written out again in the constructor, so a row that moves must be changed in
// both places.
const Row kRows[] = {
    {"所　用　时　间:", nullptr, Qt::black, 9},     {"录入文字　总数:", "　个", Qt::black, 36},
    {"正确文字　总数:", "　个", Qt::black, 63},      {"错误文字　总数:", "　个", Qt::black, 91},
    {"录入文字正确率:", "　％", kGreen, 118},        {"录入文字错误率:", "　％", kGreen, 145},
    {"录入文字　速度:", "个/分钟", kBlue, 173},
};

// The rows of a drill's report: answers in place of typed characters.
const char* const kAnswerCaptions[] = {"所　用　时　间:", "答　题　总　数:", "答　对　总　数:", "答　错　总　数:",
                                       "答　题　正确率:", "答　题　错误率:", "答　题　速　度:"};
// ShowAnswerCaptions indexes one table by the rows of the other, so a missing caption would read
// past the end.
static_assert(std::size(kAnswerCaptions) == std::size(kRows));

// The pictures the report draws itself are drawn at the screen's resolution.
QPixmap Backdrop(QSize size, qreal ratio, QColor from, QColor to)
{
    QImage img = DeviceImage(size, ratio);
    QPainter p(&img);
    // The gradient line runs straight down, so the colour changes from top to bottom and is
    // constant along each row.
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    p.fillRect(QRect(QPoint(), size), g);
    return QPixmap::fromImage(img);
}

// The emblem: a seal with the character 五 in the report's corner.
QPixmap Emblem(QSize size, qreal ratio)
{
    QImage img = DeviceImage(size, ratio);
    img.fill(QColor(250, 246, 232));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(178, 34, 34), 3));
    // The shorter side less 10 keeps the seal square with at least 5 pixels around it. In the 90
    // by 76 box of Image1, d is 66, the seal starts at (12, 5) and the character is 44 pixels
    // high.
    const int d = std::min(size.width(), size.height()) - 10;
    const QRect seal((size.width() - d) / 2, (size.height() - d) / 2, d, d);
    p.drawRoundedRect(seal, 8, 8);
    QFont f(QStringLiteral("隶书"));
    f.setPixelSize(d * 2 / 3);
    p.setFont(f);
    p.setPen(QColor(178, 34, 34));
    p.drawText(seal, Qt::AlignCenter, QString::fromUtf8("五"));
    return QPixmap::fromImage(img);
}

// A value of a row: as high as the row's caption and at its top, so that both texts
// stand on one baseline.
QLabel* ValueLabel(QWidget* parent, const char* name, QColor colour, int top)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    // The box ends at x 218 and the units start at x 220, so right-aligned numbers finish just
    // before their unit.
    l->setGeometry(150, top, 68, QFontMetrics(SongFont(17)).height());
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFont(SongFont(17));
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, colour);
    l->setPalette(pal);
    return l;
}

} // namespace

TChJBGForm::TChJBGForm(QWidget* mainWindow) : QDialog(mainWindow)
{
    setObjectName("ChJBGForm");
    setWindowTitle(QString::fromUtf8("你的成绩报告单"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setFixedSize(402, 214);
    setFont(SongFont(14));

    // Created first, so it lies beneath the panels: later siblings are stacked above earlier ones.
    Image3 = new QLabel(this);
    Image3->setObjectName("Image3");
    Image3->setGeometry(rect());
    Image3->setScaledContents(true);
    Image3->setPixmap(Backdrop(size(), devicePixelRatioF(), QColor(214, 226, 240), QColor(164, 190, 222)));

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(4, 5, 285, 204);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Image2 = new QLabel(Panel1);
    Image2->setObjectName("Image2");
    // One pixel is left free on each side, so the picture does not cover the panel's frame. Image2
    // is also the panel's first child and so stays behind the rows.
    Image2->setGeometry(Panel1->rect().adjusted(1, 1, -1, -1));
    Image2->setScaledContents(true);
    Image2->setPixmap(Backdrop(Panel1->size(), devicePixelRatioF(), QColor(255, 253, 240), QColor(236, 228, 200)));

    int n = 0;
    for (const Row& r : kRows) {
        ++n;
        RowCaptions.push_back(new ShadowLabel(Panel1, QStringLiteral("CaptionLabel%1").arg(n),
                                              QStringLiteral("CaptionShadow%1").arg(n), QString::fromUtf8(r.caption),
                                              SongFont(17), r.colour, Qt::white, QPoint(15, r.top), 1, 1));
        // The time row has no unit, which leaves room for the wider Label9, from x 148 to 278.
        if (r.unit)
            new ShadowLabel(Panel1, QStringLiteral("UnitLabel%1").arg(n), QStringLiteral("UnitShadow%1").arg(n),
                            QString::fromUtf8(r.unit), SongFont(17), r.colour, Qt::white, QPoint(220, r.top), 1, 1);
    }
    Label9 = new QLabel(Panel1);
    Label9->setObjectName("Label9");
    Label9->setFont(SongFont(17));
    Label9->setGeometry(148, kRows[0].top, 130, QFontMetrics(SongFont(17)).height());
    SumLabel = ValueLabel(Panel1, "SumLabel", Qt::black, 36);
    RnoLabel = ValueLabel(Panel1, "RnoLabel", Qt::black, 63);
    WnoLabel = ValueLabel(Panel1, "WnoLabel", Qt::black, 91);
    RLiLabel = ValueLabel(Panel1, "RLiLabel", kGreen, 118);
    WLiLabel = ValueLabel(Panel1, "WLiLabel", kGreen, 145);
    AvgNoLabel = ValueLabel(Panel1, "AvgNoLabel", kBlue, 173);

    Panel2 = new QFrame(this);
    Panel2->setObjectName("Panel2");
    Panel2->setGeometry(303, 6, 92, 78);
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Image1 = new QLabel(Panel2);
    Image1->setObjectName("Image1");
    Image1->setGeometry(Panel2->rect().adjusted(1, 1, -1, -1));
    Image1->setScaledContents(true);
    Image1->setPixmap(Emblem(Image1->size(), devicePixelRatioF()));

    QFont lishu(QStringLiteral("隶书"));
    lishu.setPixelSize(21);
    LxTypeLabel = new ShadowLabel(this, "LxTypeLabel2", "LxTypeLabel", QString(), lishu, kNavy, Qt::white,
                                  QPoint(299, 96), 1, 1);
    // Text and shadow must both wrap, or a long caption would break into lines in one and not in
    // the other.
    for (QLabel* l : {LxTypeLabel->front(), LxTypeLabel->shadow()})
        l->setWordWrap(true);

    OkPanel = new QFrame(this);
    OkPanel->setObjectName("OkPanel");
    OkPanel->setGeometry(304, 167, 93, 32);
    OkPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    OkPanel->setLineWidth(2);
    OkPanel->setAutoFillBackground(true);
    OkPanel->setCursor(Qt::PointingHandCursor);
    Image4 = new QLabel(OkPanel);
    Image4->setObjectName("Image4");
    Image4->setGeometry(8, 6, 20, 20);
    // The pixmap is sized in device pixels and then given the ratio, so the tick is drawn in 20 by
    // 20 coordinates on any screen. At a ratio of 2 it holds 40 by 40 pixels.
    QPixmap back(QSize(20, 20) * devicePixelRatioF());
    back.setDevicePixelRatio(devicePixelRatioF());
    back.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed to the label; a pixmap
        // should not be copied while it is being painted on.
        QPainter p(&back);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0, 96, 0), 3));
        p.drawLine(4, 10, 9, 15);
        p.drawLine(9, 15, 16, 4);
    }
    Image4->setPixmap(back);
    auto* okText = new QLabel(QString::fromUtf8("　 返 回"), OkPanel);
    okText->setObjectName("OkLabel");
    okText->setFont(SongFont(14, true));
    okText->setGeometry(22, 6, 68, 20);
    // The icon and the caption cover part of the panel and receive the mouse there, so all three
    // are watched to act as one button.
    for (QWidget* w : {static_cast<QWidget*>(OkPanel), static_cast<QWidget*>(Image4), static_cast<QWidget*>(okText)})
        w->installEventFilter(this);

    // Centred on the main window: one of 800 by 600 at (100, 100) has its centre at (499, 399),
    // the dialog's own is (200, 106), and the dialog goes to (299, 293). Without a main window the
    // position is left to the system.
    if (mainWindow) {
        const QRect g = mainWindow->geometry();
        move(g.center() - rect().center());
    }
}

void TChJBGForm::Fill(const TLxStat& stat, std::uint32_t elapsedSecs, const QString& lessonCaption)
{
    const ReportTexts t = MakeReportTexts(stat, elapsedSecs);
    SumLabel->setText(t.sum);
    RnoLabel->setText(t.rno);
    WnoLabel->setText(t.wno);
    RLiLabel->setText(t.rli);
    WLiLabel->setText(t.wli);
    AvgNoLabel->setText(t.avgNo);
    Label9->setText(t.time);
    LxTypeLabel->setText(lessonCaption);
    // Both copies get the same box, so they wrap alike. The label around them is one pixel larger
    // each way, which leaves room for the shadow's offset.
    for (QLabel* l : {LxTypeLabel->front(), LxTypeLabel->shadow()})
        l->setFixedSize(93, 57);
    LxTypeLabel->resize(94, 58);
}

void TChJBGForm::ShowAnswerCaptions()
{
    // Only the captions change; the units and the values written by Fill stay as they are.
    for (std::size_t i = 0; i < RowCaptions.size(); ++i)
        RowCaptions[i]->setText(QString::fromUtf8(kAnswerCaptions[i]));
}

void TChJBGForm::SetEmblem(const QPixmap& picture)
{
    // A null picture leaves the present emblem, at first the drawn one, so callers may pass on a
    // failed load unchecked.
    if (!picture.isNull())
        Image1->setPixmap(picture);
}

void TChJBGForm::LoadPictures(const std::filesystem::path& installDir)
{
    // Each picture is replaced on its own, and one that cannot be loaded leaves the drawn one in
    // place.
    if (const QPixmap back = InstallPicture(installDir, "Report.bmp"); !back.isNull())
        Image3->setPixmap(back);
    // The emblem's box is about twice the picture's size.
    SetEmblem(InstallPicture(installDir, "Emblem.bmp", 2 * devicePixelRatioF()));
    if (const QPixmap ok = InstallGlyph(installDir, "OkIcon.bmp"); !ok.isNull())
        Image4->setPixmap(ok.scaled(Image4->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TChJBGForm::ShowRecordButton(std::function<void(QWidget* parent)> open)
{
    // The button is made once; a later call changes nothing, and the open passed with it is
    // dropped.
    if (RecordButton)
        return;
    constexpr int kStrip = 40;
    // The extra strip takes the first height of 214 to 254. The button's top is at 198 + 12 = 210
    // and it is 32 high, so it ends at 242, inside the dialog.
    setFixedSize(width(), height() + kStrip);
    Image3->setGeometry(rect());
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    RecordButton = new QPushButton(QString::fromUtf8("学习记录"), this);
    RecordButton->setObjectName("RecordButton");
    RecordButton->setFont(SongFont(14, true));
    RecordButton->setGeometry(OkPanel->x(), OkPanel->geometry().bottom() + 12, OkPanel->width(), OkPanel->height());
    RecordButton->setCursor(Qt::PointingHandCursor);
    // A push button in a dialog is auto-default unless told otherwise, and would take Return when
    // focused; here Return is meant to close the report.
    RecordButton->setAutoDefault(false);
    // The callback is moved into the connection and lives as long as it does. It receives this
    // dialog as the parent for what it opens.
    connect(RecordButton, &QPushButton::clicked, this, [this, open = std::move(open)] { open(this); });
}

void TChJBGForm::ShowKeyFigures(const QStringList& lines)
{
    // The figures are added once, and an empty list leaves the dialog's size alone.
    if (KeyFiguresLabel || lines.isEmpty())
        return;
    constexpr int kMargin = 6;
    KeyFiguresLabel = new QLabel(lines.join('\n'), this);
    KeyFiguresLabel->setObjectName("KeyFiguresLabel");
    KeyFiguresLabel->setFont(SongFont(13));
    KeyFiguresLabel->setWordWrap(true);
    KeyFiguresLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    const int width = this->width() - 2 * kMargin;
    // Font and word wrap must be set before this, since the height depends on how the text breaks
    // at this width: 390 pixels in a dialog 402 wide.
    const int height = KeyFiguresLabel->heightForWidth(width);
    // The label starts at the present bottom edge. When the record button is wanted too,
    // ShowRecordButton has to run first: it places its button from OkPanel, not from the bottom,
    // and the two would overlap in the other order.
    KeyFiguresLabel->setGeometry(kMargin, this->height(), width, height);
    // The margin is added below the text only: text 40 high takes a dialog of 214 to 260.
    setFixedSize(this->width(), this->height() + height + kMargin);
    Image3->setGeometry(rect());
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
}

void TChJBGForm::OkPanelClick()
{
    // Ends a modal run with the Accepted result, Escape included, where QDialog by itself would
    // reject.
    accept();
}

void TChJBGForm::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        OkPanelClick();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool TChJBGForm::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        OkPanel->setFrameShadow(QFrame::Sunken);
        // The event stops here, so neither the labels nor the dialog handle the press as well.
        return true;
    case QEvent::MouseButtonRelease: {
        // The widget that took the press also gets the release, even outside the panel. The panel
        // is therefore raised in every case, but the report closes only when the pointer is still
        // over it, so dragging away cancels the click.
        OkPanel->setFrameShadow(QFrame::Raised);
        // The press may land on the icon or the caption inside the panel: map the
        // release through global coordinates, which works from any of them.
        const auto* me = static_cast<QMouseEvent*>(event);
        if (OkPanel->rect().contains(OkPanel->mapFromGlobal(me->globalPosition().toPoint())))
            OkPanelClick();
        return true;
    }
    default:
        return QDialog::eventFilter(watched, event);
    }
}

} // namespace zobu
