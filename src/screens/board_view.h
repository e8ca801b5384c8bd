#pragma once

// The contents of the board window: draws the Board (plain data owned by the
// battle) and turns mouse events into presses and clicks on its elements.
// Board positions are design pixels: at the screen's scale the view draws
// every element on the screen pixels whose centres lie inside its scaled
// rectangle, and maps the pointer back, so a press reaches the element the
// player sees there. The view never changes the board.

#include "battle/battle.h"
#include "battle/board.h"
#include "screens/board_stacking.h"
#include "toolkit/press_tracker.h"
#include "toolkit/screen_scale.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace kordevan {

class BoardView : public QWidget, public ScaledWidget {
public:
    static constexpr int kWidth = 992; // the board picture's 1000 columns less the 8 left of 0
    static constexpr int kHeight = 550;

    explicit BoardView(Board& board, QWidget* parent = nullptr);

    const Board& board() const { return board_; }

    // Image1, drawn at (-8, 0) as it is (a JPEG: no transparency).
    void setBoardPicture(QImage picture);
    // A sprite's picture, drawn transparent by its bottom-left pixel. Each
    // sprite keeps its own copy.
    void setSpritePicture(int image, const QImage& picture);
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

    // The pointer shape over an element: a cross-hair over the Union attack
    // marker Image47, the arrow over every other.
    static Qt::CursorShape cursorShape(ElementRef element);

    // Where a board position lies in the view, and which board position a
    // pixel of the view shows.
    // They are the view's: that the process-wide scale is all they need today
    // is no part of what they promise, so they are not static.
    // NOLINTBEGIN(readability-convert-member-functions-to-static)
    QPoint widgetPoint(QPoint boardPos) const { return screenScale().toScreen(boardPos); }
    QPoint boardPoint(QPoint widgetPos) const { return screenScale().toDesign(widgetPos); }
    // NOLINTEND(readability-convert-member-functions-to-static)

    // Paints the part of the view that intersects exposed (view pixels).
    void paintBoard(QPainter& painter, const QRect& exposed);

    // Sprites drawn faded: units that have done all they may this turn.
    // Only the look changes; they take presses as before.
    void setDimmed(const std::vector<int>& images);
    const std::vector<int>& dimmed() const { return dimmed_; }
    // Drawn over the whole board after every element (view pixels).
    std::function<void(QPainter&, const QRect& exposed)> paintOver;

    void applyScale(const ScreenScale& scale) override;

    // Where presses and clicks go. The view neither guards nor repaints
    // around them: its owner runs them as it runs every event, under the one
    // guard, and repaints what they changed.
    std::function<void(ElementRef, MouseButton)> onPress;
    std::function<void(ElementRef)> onClick;
    // The element under the pointer as it moves: the topmost visible one,
    // none over no element and when the pointer leaves the view.
    std::function<void(std::optional<ElementRef>)> onPointerOver;

    QSize sizeHint() const override { return screenScale().toScreen(QSize(kWidth, kHeight)); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void updateCursor(QPoint widgetPos);
    bool isVisible(ElementRef element) const;
    // The board picture, and the cache of a sprite's picture, at the size
    // they are shown at.
    const QImage& shownBoard(QSize size, qreal ratio);
    QImage& shownPicture(int image);

    Board& board_;
    QImage boardPicture_;
    std::array<QImage, Board::kMaxImage + 1> pictures_;
    std::vector<int> dimmed_;
    std::array<bool, Board::kMaxImage + 1> isDimmed_{};
    QFont labelFont_;
    QFontMetrics labelMetrics_; // in board positions: the labels' rectangles
    QFont shownLabelFont_;      // at the screen's scale
    // The pictures resampled to the size they are shown at.
    QImage shownBoard_;
    std::array<QImage, Board::kMaxImage + 1> shownPictures_;
    PressTracker<ElementRef> tracker_;
};

} // namespace kordevan
