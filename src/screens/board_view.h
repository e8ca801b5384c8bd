#pragma once

// The contents of the board window: draws the Board (plain data owned by the
// battle) and turns mouse events into presses and clicks on its elements.
// Widget coordinates are board positions. The view never changes the board.

#include "battle/battle.h"
#include "battle/board.h"
#include "battle/stacking.h"
#include "toolkit/press_tracker.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

namespace kordevan {

class BoardView : public QWidget {
public:
    static constexpr int kWidth = 992;  // the board picture's 1000 columns less the 8 left of 0
    static constexpr int kHeight = 550;

    explicit BoardView(Board& board, QWidget* parent = nullptr);

    // Image1, drawn at (-8, 0) as it is (a JPEG: no transparency).
    void setBoardPicture(QImage picture);
    // A sprite's picture, drawn transparent by its bottom-left pixel. Each
    // sprite keeps its own copy.
    void setSpritePicture(int image, QImage picture);
    const QImage& spritePicture(int image) const { return pictures_.at(image); }
    const QImage& boardPicture() const { return boardPicture_; }

    // The topmost visible element whose rectangle holds the point.
    std::optional<ElementRef> elementAt(QPoint boardPos) const;
    // An element's rectangle as it is now (whether visible or not): sprites
    // 60x60, labels the size of their caption in the label font, Image1
    // 1000x550 at (-8, 0).
    QRect elementRect(ElementRef element) const;

    // The strength labels' font: bold 10 pt sans-serif.
    static QFont labelFont();
    static const QColor& labelColor();

    // Paints the part of the board that intersects exposed.
    void paintBoard(QPainter& painter, const QRect& exposed) const;

    // Event entry points; each call runs through runGuarded().
    std::function<void(ElementRef, MouseButton)> onPress;
    std::function<void(ElementRef)> onClick;
    std::function<void()> afterEvent; // after every handled press or click

    QSize sizeHint() const override { return {kWidth, kHeight}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // The cross-hair marker alone shows a cross-hair pointer.
    void updateCursor(QPoint boardPos);
    bool isVisible(ElementRef element) const;
    void finishEvent();

    Board& board_;
    QImage boardPicture_;
    std::array<QImage, Board::kMaxImage + 1> pictures_;
    QFont labelFont_;
    QFontMetrics labelMetrics_;
    PressTracker<ElementRef> tracker_;
};

} // namespace kordevan
