/*
 * Builds ready-placed child widgets, each owned by the parent it is given, and sets object names
 * where the caller passes one. Embossed text is a pair of labels: the front one carries a pointer
 * to its shadow in a dynamic property, which lets SetEmbossedText update both from the front label
 * alone. Two further helpers adjust a combo box's list and paint a gradient.
 */
#include "platform/forms/PanelWidgets.h"

#include "platform/forms/Fonts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>

namespace zobu {
namespace {

const char* const kShadowProperty = "shadowLabel";

} // namespace

QGroupBox* MakeGroup(QWidget* parent, const char* name, const char* title, QRect geometry)
{
    auto* g = new QGroupBox(QString::fromUtf8(title), parent);
    g->setObjectName(name);
    g->setGeometry(geometry);
    return g;
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const char* caption, QPoint at)
{
    auto* c = new QCheckBox(QString::fromUtf8(caption), parent);
    c->setObjectName(name);
    // The size comes from the caption, so the text must be set before this.
    c->adjustSize();
    c->move(at);
    return c;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, QRect geometry)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    return b;
}

QLabel* MakeCaption(QWidget* parent, const char* text, QPoint at, QColor colour)
{
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    l->adjustSize();
    l->move(at);
    return l;
}

QLabel* MakeEmbossedText(QWidget* parent, const char* frontName, const char* shadowName, const QString& text,
                         QRect geometry, QColor front)
{
    QLabel* labels[2];
    const QColor colours[2] = {Qt::white, front};
    const char* names[2] = {shadowName, frontName};
    // The shadow is made first because later siblings lie on top; the front label then covers it.
    for (int i = 0; i < 2; ++i) {
        auto* l = new QLabel(text, parent);
        l->setObjectName(names[i]);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setAttribute(Qt::WA_TranslucentBackground);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, colours[i]);
        l->setPalette(p);
        // Only the shadow moves: a rectangle at (10, 20) puts it at (11, 21) and the front at (10,
        // 20).
        l->setGeometry(geometry.translated(i == 0 ? 1 : 0, i == 0 ? 1 : 0));
        labels[i] = l;
    }
    labels[1]->setProperty(kShadowProperty, QVariant::fromValue(static_cast<QObject*>(labels[0])));
    return labels[1];
}

void SetEmbossedText(QLabel* front, const QString& text)
{
    front->setText(text);
    // A label without the property yields null here, so only its own text changes.
    if (auto* shadow = qobject_cast<QLabel*>(front->property(kShadowProperty).value<QObject*>()))
        shadow->setText(text);
}

void FitComboList(QComboBox* box)
{
    // This replaces any style sheet set on the box itself. Without it, styles that use a popup
    // menu for the list ignore the limit of 12 items.
    box->setStyleSheet("QComboBox { combobox-popup: 0; }");
    box->setMaxVisibleItems(12);
}

QPixmap GradientPicture(QSize size, QColor from, QColor to)
{
    QPixmap picture(size);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.fillRect(picture.rect(), gradient);
    return picture;
}

} // namespace zobu
