#include "toolkit/text_label.h"

#include <QImage>
#include <QPainter>

#include <cmath>

namespace kordevan {

ScreenLabel::ScreenLabel(const QString& name, QWidget* parent) : ScreenLabel(name, parent, LabelFont{}, Qt::black) {}

ScreenLabel::ScreenLabel(const QString& name, QWidget* parent, const LabelFont& font, const QColor& color)
    : PointerElement<QLabel>(parent)
{
    setObjectName(name);
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setMargin(0);
    setIndent(0);
    setAutoFillBackground(false);
    setLabelFont(font);
    setTextColor(color);
}

void ScreenLabel::setCaption(const std::string& utf8)
{
    setText(QString::fromStdString(utf8));
    fit();
}

std::string ScreenLabel::caption() const { return text().toStdString(); }

void ScreenLabel::setLabelFont(const LabelFont& labelFont)
{
    font_ = labelFont;
    QFont f(font_.family);
    f.setStyleHint(QFont::SansSerif);
    if (font_.pixelSize > 0)
        f.setPixelSize(font_.pixelSize);
    else
        f.setPointSize(font_.pointSize);
    f.setBold(font_.bold);
    f.setUnderline(font_.underline);
    f.setItalic(font_.italic);
    designFont_ = f;
    setFont(screenScale().font(designFont_));
    fit();
}

void ScreenLabel::loadFont(const QString& text) const
{
    // Drawn once off the screen, the text's glyphs are also rendered and kept
    // in the font's cache for the label's first paint.
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scratch);
    painter.setFont(font());
    painter.drawText(QPoint(0, fontMetrics().ascent()), text);
}

void ScreenLabel::setPosition(int left, int top)
{
    recordDesignGeometry(this, QRect(QPoint(left, top), designGeometry(this).size()));
    move(screenScale().toScreen(QPoint(left, top)));
}

void ScreenLabel::setMinimumDesignWidth(int width)
{
    minimumDesignWidth_ = width;
    fit();
}

void ScreenLabel::applyScale(const ScreenScale& scale)
{
    setFont(scale.font(designFont_));
    move(scale.toScreen(designGeometry(this).topLeft()));
    fit();
}

int ScreenLabel::fontPointSize() const
{
    if (font_.pixelSize > 0)
        return static_cast<int>(std::lround(font_.pixelSize * static_cast<double>(kPointsPerInch) / kDesignDpi));
    return font_.pointSize;
}

void ScreenLabel::setTextColor(const QColor& color)
{
    color_ = color;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color_);
    setPalette(p);
}

void ScreenLabel::setBackground(std::optional<QColor> color)
{
    background_ = color;
    if (background_) {
        QPalette p = palette();
        p.setColor(QPalette::Window, *background_);
        setPalette(p);
    }
    setAutoFillBackground(background_.has_value());
    update();
}

QString ScreenLabel::colorName() const { return color_.name(QColor::HexRgb); }

QString ScreenLabel::backgroundName() const
{
    return background_ ? background_->name(QColor::HexRgb) : QStringLiteral("transparent");
}

void ScreenLabel::setAutoSize(bool on)
{
    autoSize_ = on;
    fit();
}

void ScreenLabel::fit()
{
    if (!autoSize_)
        return;
    measuredDesignSize_.reset();
    // Measuring text loads the font; a label of a screen not yet shown waits
    // until it is, so the game's start loads only the title screen's fonts.
    if (!isVisible()) {
        fitWhenShown_ = true;
        return;
    }
    fitWhenShown_ = false;
    const ScreenScale& scale = screenScale();
    const QPoint at = designGeometry(this).topLeft();
    // QLabel keeps the size it measured for a caption that was never set
    // through a change of font; setting the indent makes it measure again.
    setIndent(0);
    if (scale.isIdentity()) {
        setMinimumWidth(minimumDesignWidth_);
        recordDesignGeometry(this, QRect(at, sizeHint().expandedTo(minimumSize())));
    } else {
        // On the screen the label takes the size of its caption in the
        // scaled font; its design size, the size the caption takes in the
        // design font, is measured only when asked for (designSize()).
        setMinimumWidth(minimumDesignWidth_ > 0 ? scale.toScreen(QRect(at, QSize(minimumDesignWidth_, 0))).width() : 0);
        recordDesignGeometry(this, QRect(at, QSize()));
    }
    resize(sizeHint().expandedTo(minimumSize()));
}

QSize ScreenLabel::measuredDesignSize() const
{
    // Measured the label's own way, on a label like it in the design font.
    QLabel probe(text());
    probe.setTextFormat(Qt::PlainText);
    probe.setMargin(0);
    probe.setIndent(0);
    probe.setFont(designFont_);
    return probe.sizeHint().expandedTo(QSize(minimumDesignWidth_, 0));
}

QSize ScreenLabel::designSize() const
{
    if (!autoSize_ || (!fitWhenShown_ && screenScale().isIdentity()))
        return designGeometry(this).size();
    // On a scaled screen, or before the label is shown, its own size is not
    // the design size: the caption is measured in the design font, once for
    // each caption, font and factor.
    if (!measuredDesignSize_)
        measuredDesignSize_ = measuredDesignSize();
    return *measuredDesignSize_;
}

void ScreenLabel::showEvent(QShowEvent* event)
{
    // Children are shown before their window's own show event, so a screen
    // that lays itself out when shown finds its labels at their size.
    if (fitWhenShown_)
        fit();
    PointerElement<QLabel>::showEvent(event);
}

} // namespace kordevan
