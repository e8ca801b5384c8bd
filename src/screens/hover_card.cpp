/*
 * Shows a small description card beside a board sprite, either after the pointer has rested on it
 * or at once on request. pointerOver reduces the element to a sprite number and starts a
 * countdown; when that fires, show asks describe_ for the text, sizes the label and has place put
 * it by the cell. showFor enters the same path without the wait, and refresh keeps a visible card
 * current. resting_ follows the pointer while shown_ follows the card, so the two can differ.
 */
#include "screens/hover_card.h"

#include "battle/roster.h"
#include "battle/geometry.h"
#include "screens/board_view.h"
#include "toolkit/screen_scale.h"

#include <QLabel>

#include <algorithm>

namespace kordevan {

namespace {

const QColor kPaper(255, 246, 223);
const QColor kCardInk(32, 20, 6);
const QColor kCardEdge(90, 58, 16);
constexpr int kGap = 4; // between the cell and the card, in design pixels

QString cardText(const std::vector<std::string>& lines)
{
    QString html;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The label renders rich text, so each line is escaped before the bold and line-break tags
        // go round it.
        const QString line = QString::fromStdString(lines[i]).toHtmlEscaped();
        html += i == 0 ? QStringLiteral("<b>%1</b>").arg(line) : QStringLiteral("<br>%1").arg(line);
    }
    return html;
}

} // namespace

// A strength label yields its unit's sprite number, so a unit and its label count as one subject.
std::optional<int> cardSubject(ElementRef element)
{
    if (element.kind == ElementKind::Label) {
        const UnitRow* unit = unitByLabel(element.number);
        return unit ? std::optional<int>(unit->image) : std::nullopt;
    }
    return familyOf(element.number) ? std::optional<int>(element.number) : std::nullopt;
}

HoverCard::HoverCard(BoardView& board, Clock& clock, Describe describe)
    : board_(board),
      delay_(clock, "hoverCard", kDelayMs, false),
      describe_(std::move(describe)),
      widget_(new QLabel(&board))
{
    widget_->setObjectName(QStringLiteral("feedbackCard"));
    widget_->setTextFormat(Qt::RichText);
    // The card lies over the board but never takes the pointer: presses and
    // clicks reach the elements beneath it as before.
    widget_->setAttribute(Qt::WA_TransparentForMouseEvents);
    widget_->setFocusPolicy(Qt::NoFocus);
    widget_->hide();
    // Once, when the pointer has rested long enough.
    delay_.setHandler([this] {
        delay_.setEnabled(false);
        if (resting_)
            show(*resting_);
    });
}

// The label is a child of the board, which deletes it.
HoverCard::~HoverCard() = default;

void HoverCard::pointerOver(std::optional<ElementRef> element)
{
    const std::optional<int> subject = element ? cardSubject(*element) : std::nullopt;
    // Sprites are compared, not elements: moving from a unit to its label neither hides the card
    // nor restarts the delay.
    if (subject == resting_)
        return;
    resting_ = subject;
    hide();
    // A fresh countdown for the new element, none off the elements.
    delay_.setEnabled(false);
    delay_.setEnabled(subject.has_value());
}

void HoverCard::dismiss()
{
    delay_.setEnabled(false);
    // With this cleared, the next move over the same element counts as new and starts a full
    // delay.
    resting_.reset();
    hide();
}

void HoverCard::showFor(int image)
{
    // A countdown still pending would otherwise replace this card with the one for resting_.
    delay_.setEnabled(false);
    show(image);
}

void HoverCard::show(int image)
{
    std::vector<std::string> lines = describe_(image);
    if (lines.empty()) {
        hide();
        return;
    }
    // Set before place, which reads the sprite through shown_.
    shown_ = image;
    lines_ = std::move(lines);
    const ScreenScale& scale = screenScale();
    const int pad = scale.toScreen(4);
    widget_->setFont(scale.font(QFont(QStringLiteral("DejaVu Sans"), 9)));
    widget_->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border: %3px solid %4; padding: %5px; }")
                               .arg(kPaper.name(), kCardInk.name())
                               .arg(std::max(1, scale.toScreen(1)))
                               .arg(kCardEdge.name())
                               .arg(pad));
    widget_->setText(cardText(lines_));
    // The size must be final before place, which works from it.
    widget_->adjustSize();
    place();
    widget_->show();
    widget_->raise();
}

void HoverCard::hide()
{
    // shown_ and lines_ are set and cleared together, so a hidden card has no lines.
    shown_.reset();
    lines_.clear();
    widget_->hide();
}

void HoverCard::refresh()
{
    if (!shown_)
        return;
    if (!board_.board().sprite(*shown_).visible) {
        hide();
        return;
    }
    std::vector<std::string> lines = describe_(*shown_);
    if (lines == lines_)
        return;
    show(*shown_);
}

void HoverCard::place()
{
    const Sprite& sprite = board_.board().sprite(*shown_);
    const QRect cell(board_.widgetPoint({sprite.left, sprite.top}),
                     board_.widgetPoint({sprite.left + kCellSize, sprite.top + kCellSize}));
    const int gap = screenScale().toScreen(kGap);
    // What the board window shows of the view: the card stays inside it.
    QRect visible = board_.rect();
    if (const QWidget* window = board_.parentWidget())
        visible &= QRect(board_.mapFrom(window, QPoint(0, 0)), window->size());
    const QSize size = widget_->size();
    // Beside the cell on the right, or on the left where the right has no room.
    int x = cell.right() + 1 + gap;
    // QRect::right is the last pixel inside, hence the added 1. With a view of 0 to 399, a gap of
    // 4, a card 120 wide and a cell from 260 to 300, x is 305; 425 exceeds 400, so x becomes 136.
    if (x + size.width() > visible.right() + 1)
        x = cell.left() - gap - size.width();
    int y = cell.top();
    // The inner max keeps the upper bound from falling below the lower, which std::clamp requires;
    // a card wider than the view is aligned to its left edge.
    x = std::clamp(x, visible.left(), std::max(visible.left(), visible.right() + 1 - size.width()));
    y = std::clamp(y, visible.top(), std::max(visible.top(), visible.bottom() + 1 - size.height()));
    widget_->move(x, y);
}

void HoverCard::fill(FeedbackSnapshot::Card& card) const
{
    card.shown = shown_.has_value();
    card.forElement = shown_ ? "Image" + std::to_string(*shown_) : std::string();
    card.lines = lines_;
}

} // namespace kordevan
