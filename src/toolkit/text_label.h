#pragma once

// A text element of a screen. The caption is always plain text: a name typed
// by a player is shown as it is, never read as markup or an accelerator.

#include <QColor>
#include <QLabel>
#include <QString>

#include <functional>
#include <optional>
#include <string>

namespace kordevan {

struct LabelFont {
    QString family = QStringLiteral("DejaVu Sans");
    int pointSize = 8;  // used when pixelSize is 0
    int pixelSize = 0;
    bool bold = false;
    bool underline = false;
    bool italic = false;
};

class ScreenLabel : public QLabel {
public:
    explicit ScreenLabel(const QString& name, QWidget* parent = nullptr);

    void setCaption(const std::string& utf8);
    std::string caption() const;

    void setPosition(int left, int top) { move(left, top); }
    int left() const { return x(); }
    int top() const { return y(); }

    void setLabelFont(const LabelFont& font);
    const LabelFont& labelFont() const { return font_; }
    // The size in points; a pixel size counts at 96 dots per inch.
    int fontPointSize() const;

    void setTextColor(const QColor& color);
    // nullopt: transparent, the screen shows through.
    void setBackground(std::optional<QColor> color);
    QString colorName() const;      // "#rrggbb"
    QString backgroundName() const; // "#rrggbb" or "transparent"

    // Autosized labels follow the size of their caption (on by default).
    void setAutoSize(bool on);
    bool autoSize() const { return autoSize_; }
    // The size the label has on screen; an autosized label of a screen not
    // yet shown measures its caption now, as it will when shown.
    QSize shownSize() const { return fitWhenShown_ ? sizeHint() : size(); }

    // The element's own Visible setting (not whether its screen is shown).
    bool visibleFlag() const { return !isHidden(); }

    // A primary-button click on the label, run through runGuarded(). Setting
    // it also gives the label a hand cursor.
    void setOnClick(std::function<void()> handler);

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void fit();

    LabelFont font_;
    QColor color_{Qt::black};
    std::optional<QColor> background_;
    bool autoSize_ = true;
    bool fitWhenShown_ = false;
    std::function<void()> onClick_;
    bool pressed_ = false;
};

} // namespace kordevan
