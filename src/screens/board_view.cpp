#include "screens/board_view.h"

#include "battle/geometry.h"
#include "toolkit/key_transparency.h"
#include "toolkit/resampled_picture.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <cstddef>
#include <utility>

namespace kordevan {

namespace {

const QRect kBoardPictureRect{kBoardPictureLeft, kBoardPictureTop, kBoardPictureWidth, kBoardPictureHeight};

QString captionOf(const TextLabel& label) { return QString::fromStdString(label.caption); }

// A dimmed sprite lets this much of itself over the board.
constexpr qreal kDimmedOpacity = 0.45;

// The thin dark ring around each strength figure, so that its red reads on
// the forest as on the field; the figure itself is drawn over it unchanged.
const QColor kHaloColor(20, 12, 4);
constexpr qreal kHaloWidth = 3.0; // stroke width in design pixels: a ring of 1.5 outside the letters

constexpr QImage::Format kResampledBoardFormat = QImage::Format_ARGB32_Premultiplied;

void drawHalo(QPainter& painter, QPointF baseline, const QString& caption, const QFont& font, qreal scale)
{
    QPainterPath path;
    path.addText(baseline, font, caption);
    const QPen pen(kHaloColor, kHaloWidth * scale, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.strokePath(path, pen);
    painter.restore();
}

} // namespace

QFont BoardView::labelFont()
{
    QFont font(QStringLiteral("DejaVu Sans"), 10, QFont::Bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

const QColor& BoardView::labelColor()
{
    static const QColor red(Qt::red);
    return red;
}

BoardView::BoardView(Board& board, QWidget* parent)
    : QWidget(parent),
      board_(board),
      labelFont_(labelFont()),
      labelMetrics_(labelFont_)
{
    setMouseTracking(true);
    applyScale(screenScale());
}

void BoardView::applyScale(const ScreenScale& scale)
{
    setFixedSize(scale.toScreen(QSize(kWidth, kHeight)));
    shownLabelFont_ = scale.font(labelFont_);
    shownBoard_ = QImage();
    shownPictures_.fill(QImage());
    update();
}

void BoardView::setBoardPicture(QImage picture)
{
    // Drawn as loaded, the board (opaque) is kept in three bytes a pixel;
    // drawn at a scale, in the format its resampled copy is made from. A
    // picture of ours alone is converted where it lies, not copied.
    const bool asLoaded = screenScale().isIdentity() && devicePixelRatioF() == 1.0;
    boardPicture_ = picture.isNull()
                        ? QImage()
                        : std::move(picture).convertToFormat(asLoaded ? QImage::Format_RGB888 : kResampledBoardFormat);
    shownBoard_ = QImage();
    update();
}

void BoardView::setSpritePicture(int image, const QImage& picture)
{
    QImage keyed = withKeyTransparency(picture);
    // The sixty-one sprites show eleven pictures: sprites of one picture
    // share its pixels, as they would share a file. A picture given to one
    // sprite later replaces that sprite's alone.
    for (const QImage& other : pictures_)
        if (!other.isNull() && other == keyed) {
            keyed = other;
            break;
        }
    pictures_.at(image) = std::move(keyed);
    shownPictures_.at(image) = QImage();
    update();
}

bool BoardView::isVisible(ElementRef element) const
{
    return element.kind == ElementKind::Picture ? board_.sprite(element.number).visible
                                                : board_.label(element.number).visible;
}

QRect BoardView::elementRect(ElementRef element) const
{
    if (element.kind == ElementKind::Label) {
        const TextLabel& label = board_.label(element.number);
        return {label.left, label.top, labelMetrics_.horizontalAdvance(captionOf(label)), labelMetrics_.height()};
    }
    if (element == kBoardPicture)
        return kBoardPictureRect;
    const Sprite& sprite = board_.sprite(element.number);
    return {sprite.left, sprite.top, kCellSize, kCellSize};
}

std::optional<ElementRef> BoardView::elementAt(QPoint boardPos) const
{
    for (auto it = kStackingOrder.rbegin(); it != kStackingOrder.rend(); ++it) {
        if (!isVisible(*it))
            continue;
        if (it->kind == ElementKind::Label) {
            // Measuring a caption costs far more than the rest of the test:
            // only for a label whose line the point lies on.
            const TextLabel& label = board_.label(it->number);
            if (boardPos.y() < label.top || boardPos.y() >= label.top + labelMetrics_.height()
                || boardPos.x() < label.left)
                continue;
        }
        if (elementRect(*it).contains(boardPos))
            return *it;
    }
    return std::nullopt;
}

void BoardView::paintBoard(QPainter& painter, const QRect& exposed)
{
    const ScreenScale& scale = screenScale();
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // Unscaled, the pictures are drawn as loaded; scaled, from copies
    // resampled once for each size they are shown at.
    const bool asLoaded = scale.isIdentity() && ratio == 1.0;
    painter.setFont(shownLabelFont_);
    painter.setPen(labelColor());
    const QFontMetrics metrics = asLoaded ? labelMetrics_ : QFontMetrics(shownLabelFont_, painter.device());
    for (const ElementRef element : kStackingOrder) {
        if (!isVisible(element))
            continue;
        if (element.kind == ElementKind::Label) {
            const TextLabel& label = board_.label(element.number);
            const QString caption = captionOf(label);
            const QPoint at = scale.toScreen(QPoint(label.left, label.top));
            // drawText at a point never reads markup or accelerators.
            if (QRect(at, QSize(metrics.horizontalAdvance(caption), metrics.height())).intersects(exposed)) {
                drawHalo(painter, at + QPoint(0, metrics.ascent()), caption, shownLabelFont_, scale.factor());
                painter.drawText(at + QPoint(0, metrics.ascent()), caption);
            }
            continue;
        }
        if (element == kBoardPicture) {
            const QRect shown = scale.toScreen(kBoardPictureRect);
            const QRect target = shown.intersected(exposed);
            if (boardPicture_.isNull() || target.isEmpty())
                continue;
            const QImage& picture = asLoaded ? boardPicture_ : shownBoard(shown.size(), ratio);
            const QRectF source(QPointF(target.topLeft() - shown.topLeft()) * ratio, QSizeF(target.size()) * ratio);
            painter.drawImage(QRectF(target), picture, source);
            continue;
        }
        const QImage& picture = pictures_[element.number];
        const Sprite& sprite = board_.sprite(element.number);
        if (picture.isNull())
            continue;
        // Cut to the 60x60 cell, the same square that takes the pointer.
        const QRect part = picture.rect().intersected(QRect(0, 0, kCellSize, kCellSize));
        const QRect shown = scale.toScreen(QRect(QPoint(sprite.left, sprite.top), part.size()));
        if (!shown.intersects(exposed))
            continue;
        const bool dim = isDimmed_[element.number];
        if (dim)
            painter.setOpacity(kDimmedOpacity);
        if (asLoaded) {
            painter.drawImage(shown.topLeft(), picture, part);
        } else {
            const QImage& source = part == picture.rect() ? picture : picture.copy(part);
            painter.drawImage(shown.topLeft(), resampled(shownPicture(element.number), source, shown.size(), ratio));
        }
        if (dim)
            painter.setOpacity(1.0);
    }
}

const QImage& BoardView::shownBoard(QSize size, qreal ratio)
{
    // Resampled from the same pixels in the same format whichever the board
    // is kept in: the scaled board looks the same either way.
    if (!isResampled(shownBoard_, size, ratio))
        resampled(shownBoard_, boardPicture_.convertToFormat(kResampledBoardFormat), size, ratio);
    return shownBoard_;
}

QImage& BoardView::shownPicture(int image)
{
    QImage& cache = shownPictures_.at(image);
    // Sprites that share a picture share it resampled, too.
    if (cache.isNull())
        for (std::size_t other = 0; other < pictures_.size(); ++other)
            if (!shownPictures_[other].isNull() && pictures_[other].cacheKey() == pictures_.at(image).cacheKey()) {
                cache = shownPictures_[other];
                break;
            }
    return cache;
}

void BoardView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    paintBoard(painter, event->rect());
    if (paintOver)
        paintOver(painter, event->rect());
}

void BoardView::setDimmed(const std::vector<int>& images)
{
    if (images == dimmed_)
        return;
    for (int image : dimmed_)
        update(screenScale().toScreen(elementRect(img(image))));
    isDimmed_.fill(false);
    for (int image : images) {
        isDimmed_.at(image) = true;
        update(screenScale().toScreen(elementRect(img(image))));
    }
    dimmed_ = images;
}

// The cross-hair marker alone shows a cross-hair pointer.
Qt::CursorShape BoardView::cursorShape(ElementRef element)
{
    return element == kCrossHairMarker ? Qt::CrossCursor : Qt::ArrowCursor;
}

void BoardView::updateCursor(QPoint widgetPos)
{
    const auto element = elementAt(boardPoint(widgetPos));
    const bool crossHair = element && cursorShape(*element) == Qt::CrossCursor;
    if (crossHair != (cursor().shape() == Qt::CrossCursor))
        setCursor(crossHair ? Qt::CrossCursor : Qt::ArrowCursor);
}

void BoardView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = pixelAt(event->position());
    updateCursor(at);
    if (onPointerOver)
        onPointerOver(elementAt(boardPoint(at)));
    QWidget::mouseMoveEvent(event);
}

void BoardView::leaveEvent(QEvent* event)
{
    if (onPointerOver)
        onPointerOver(std::nullopt);
    QWidget::leaveEvent(event);
}

void BoardView::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    const auto button = toMouseButton(event->button());
    if (!button)
        return;
    const QPoint boardPos = boardPoint(pixelAt(event->position()));
    const auto element = elementAt(boardPos);
    // Remembered before the handler runs: the click follows even if the
    // handler hides the element or fails.
    tracker_.press(element, event->button());
    if (!element)
        return;
    if (onPress)
        onPress(*element, *button);
    // The element under the pointer may have moved or gone.
    updateCursor(mapFromGlobal(QCursor::pos()));
}

void BoardView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    const auto clicked = tracker_.release(event->button(), boardPoint(pixelAt(event->position())),
                                          [this](ElementRef e) { return elementRect(e); });
    if (!clicked)
        return;
    if (onClick)
        onClick(*clicked);
    updateCursor(mapFromGlobal(QCursor::pos()));
}

} // namespace kordevan
