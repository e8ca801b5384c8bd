#pragma once

// A text element of a screen. The caption is always plain text: a name typed
// by a player is shown as it is, never read as markup or an accelerator.
// Pointer events follow the same press/click rule as the pictures. It stands
// at its design position and draws its caption in its font at the screen's
// scale; its size follows the caption in either measure.

#include "toolkit/pointer_element.h"
#include "toolkit/screen_scale.h"

#include <QColor>
#include <QLabel>
#include <QString>

#include <optional>
#include <string>

namespace kordevan {

// The screens' fonts were designed on a 96 dpi screen: a pixel size counts
// at that density, and a point is 1/72 inch.
inline constexpr int kDesignDpi = 96;
inline constexpr int kPointsPerInch = 72;

// The sans serif whose metrics the options, about and victory screens were
// laid out for: their captions end where the layout expects.
inline const QString kLayoutSansFamily = QStringLiteral("Liberation Sans");

struct LabelFont {
    QString family = QStringLiteral("DejaVu Sans");
    int pointSize = 8; // used when pixelSize is 0
    int pixelSize = 0;
    bool bold = false;
    bool underline = false;
    bool italic = false;
};

class ScreenLabel : public PointerElement<QLabel>, public ScaledWidget {
public:
    explicit ScreenLabel(const QString& name, QWidget* parent = nullptr);
    // Made in its font and colour at once (each costs a round of Qt's
    // change events when set afterwards).
    ScreenLabel(const QString& name, QWidget* parent, const LabelFont& font, const QColor& color);

    void setCaption(const std::string& utf8);
    std::string caption() const;

    // In design pixels.
    void setPosition(int left, int top);
    int left() const { return designGeometry(this).left(); }
    int top() const { return designGeometry(this).top(); }
    // The caption's box in design pixels, as the layout knows it whatever
    // the screen's scale.
    QSize designSize() const;
    // An autosized label never narrower than this, in design pixels.
    void setMinimumDesignWidth(int width);

    void setLabelFont(const LabelFont& font);
    // Loads the font the label draws in now, with what it needs for the
    // given text, rather than when the label is first measured or drawn.
    void loadFont(const QString& text) const;
    const LabelFont& labelFont() const { return font_; }
    // The size in points; a pixel size counts at kDesignDpi.
    int fontPointSize() const;

    void setTextColor(const QColor& color);
    // nullopt: transparent, the screen shows through.
    void setBackground(std::optional<QColor> color);
    QString colorName() const;      // "#rrggbb"
    QString backgroundName() const; // "#rrggbb" or "transparent"

    // Autosized labels follow the size of their caption (on by default).
    void setAutoSize(bool on);
    bool autoSize() const { return autoSize_; }
    // The element's own Visible setting (not whether its screen is shown).
    bool visibleFlag() const { return !isHidden(); }

    void applyScale(const ScreenScale& scale) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fit();
    QSize measuredDesignSize() const;

    LabelFont font_;
    QFont designFont_;
    int minimumDesignWidth_ = 0;
    QColor color_{Qt::black};
    std::optional<QColor> background_;
    bool autoSize_ = true;
    bool fitWhenShown_ = false;
    // The caption's design size, where it is not the label's own size (a
    // scaled screen, or not yet shown): measured when first asked for.
    mutable std::optional<QSize> measuredDesignSize_;
};

} // namespace kordevan
