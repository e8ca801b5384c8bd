/*
 * Draws the turn badge, the action log, the opening hint and the short animations over the board,
 * and keeps them in step with the battle. Each refresh observes the turn and the board, then
 * updates only the pieces that changed. Clicks and observed losses feed the results, whose
 * floating figures and marks a timer ages until none is left. The animations are painted through
 * the board view's paintOver hook, while the badge, log and hint are child widgets of the client
 * area. Everything is laid out in design pixels and scaled when painted.
 */
#include "screens/feedback_show.h"

#include "battle/geometry.h"
#include "screens/board_view.h"
#include "screens/object_names.h"
#include "toolkit/screen_scale.h"

#include <QPainter>
#include <QPainterPath>

namespace kordevan {

namespace {

// Where the pieces stand in both layouts (design pixels of the client area).
// The badge sits left of the clock labels, above the board window; the log
// in the bottom panel right of the information labels; the hint on the
// open field between the forest and the pits, where no unit starts.
constexpr QRect kBadge{858, 2, 122, 37};
// Must keep the size of kBadge, 122x37: the badge paints its box from kBadge in both layouts. The
// log may differ in width, since it reads its own geometry when painting.
constexpr QRect kBadge800{562, 2, 122, 37};
constexpr QRect kLog{488, 597, 512, 76};
constexpr QRect kLog800{470, 468, 322, 76};
constexpr QRect kHint{370, 200, 240, 150};
constexpr QRect kHint800{370, 160, 240, 150};

const QColor kInk(42, 26, 10);
const QColor kParchment(250, 234, 200);
const QColor kEdge(110, 70, 30);
const QColor kWarning(176, 0, 0);

// The size is not scaled here, because the painter already is; a font made for the screen's scale
// would be enlarged twice. The style hint picks another sans-serif where the named family is not
// installed.
QFont designFont(int points, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

// Paints in design pixels, whatever the screen's scale.
void scaleToDesign(QPainter& painter)
{
    const qreal f = screenScale().factor();
    painter.scale(f, f);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
}

// The layer's parchment: a rounded box with an edge `edge` pixels wide, filling
// a widget of the given design size; returns the box.
QRectF paintParchment(QPainter& painter, QSize design, qreal edge, int alpha, qreal radius)
{
    // A pen is centred on the path it draws, so the box is inset by half the edge to keep the
    // whole stroke inside the widget. With an edge of 1 the 122x37 badge gets a box at (0.5, 0.5)
    // of 121x36.
    const QRectF box(edge / 2, edge / 2, design.width() - edge, design.height() - edge);
    painter.setPen(QPen(kEdge, edge));
    painter.setBrush(QColor(kParchment.red(), kParchment.green(), kParchment.blue(), alpha));
    painter.drawRoundedRect(box, radius, radius);
    return box;
}

// A heater shield in a w x h box at (x, y).
QPainterPath shield(qreal x, qreal y, qreal w, qreal h)
{
    // The sides run straight down to 0.55 of the height, then two curves meet at the bottom
    // middle. In the 24x30 box that is y = 16.5 and the point (12, 30).
    QPainterPath path;
    path.moveTo(x, y);
    path.lineTo(x + w, y);
    path.lineTo(x + w, y + h * 0.55);
    path.quadTo(x + w, y + h * 0.85, x + w / 2, y + h);
    path.quadTo(x, y + h * 0.85, x, y + h * 0.55);
    path.closeSubpath();
    return path;
}

// Our arms for each side, drawn in a 24x30 box at (x, y): the Union's white
// crowned eagle on red, the Order's black cross on white.
void paintArms(QPainter& painter, Side side, qreal x, qreal y)
{
    painter.save();
    painter.translate(x, y);
    const QPainterPath outline = shield(0, 0, 24, 30);
    painter.setPen(QPen(kInk, 1.2));
    painter.setBrush(side == Side::Union ? QColor(196, 24, 32) : QColor(248, 246, 240));
    painter.drawPath(outline);
    // Set after the outline is drawn, so the edge keeps its full width while the charge cannot
    // spill out of the shield. The restore at the end drops both the clip and the offset.
    painter.setClipPath(outline);
    painter.setPen(Qt::NoPen);
    if (side == Side::Union) {
        painter.setBrush(Qt::white);
        QPolygonF left{{11, 12}, {3, 8}, {4, 12}, {2.5, 14.5}, {5, 15.5}, {3.5, 18.5}, {10, 17.5}};
        QPolygonF right;
        // The right wing mirrors the left about x = 12, the middle of the 24 wide box: x = 3
        // becomes 21 and x = 11 becomes 13.
        for (const QPointF& p : left)
            right << QPointF(24 - p.x(), p.y());
        painter.drawPolygon(left);
        painter.drawPolygon(right);
        painter.drawEllipse(QPointF(12, 15.5), 3.0, 5.5);
        painter.drawEllipse(QPointF(12, 8.5), 2.3, 2.3);
        painter.drawPolygon(QPolygonF{{9.5, 19.5}, {12, 25}, {14.5, 19.5}});
        painter.setBrush(QColor(240, 196, 40)); // the crown and the beak
        painter.drawRect(QRectF(10.3, 4.2, 3.4, 2.0));
        painter.drawPolygon(QPolygonF{{13.8, 8.2}, {16, 9.2}, {13.8, 9.8}});
    } else {
        painter.setBrush(QColor(16, 16, 16));
        painter.drawRect(QRectF(10, 3, 4, 23));
        painter.drawRect(QRectF(3, 10, 18, 4));
    }
    painter.restore();
}

} // namespace

// --- The badge ---------------------------------------------------------------

TurnBadgeView::TurnBadgeView(QWidget* parent) : QWidget(parent)
{
    // Mouse events pass to whatever lies beneath, as they do for the log and the hint; without
    // this the hint would swallow presses meant for the board.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void TurnBadgeView::setBadge(const FeedbackSnapshot::Badge& badge)
{
    badge_ = badge;
    setVisible(badge.shown);
    update();
}

void TurnBadgeView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    scaleToDesign(painter);
    paintParchment(painter, kBadge.size(), 1, 255, 4);
    // The side arrives as display text, so this must match the word the badge is filled with; any
    // other text gets the Order's arms.
    const Side side = badge_.side == "Unia" ? Side::Union : Side::Order;
    paintArms(painter, side, 5, 3.5);

    painter.setPen(kInk);
    painter.setFont(designFont(8, true));
    painter.drawText(QRectF(35, 2, 84, 16), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromStdString(badge_.side + " \u00b7 tura " + std::to_string(badge_.turn)));
    const QString clock = QString::fromStdString(badge_.clock);
    const QRectF clockBox(33, 19, 58, 16);
    if (badge_.warning) {
        // The last seconds of a counting-down turn: white on red.
        painter.setPen(Qt::NoPen);
        painter.setBrush(kWarning);
        painter.drawRoundedRect(clockBox, 3, 3);
        // The box was drawn without a pen, and text is drawn with the pen, so one has to be set
        // again.
        painter.setPen(Qt::white);
    }
    painter.setFont(designFont(9, true));
    painter.drawText(clockBox.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, clock);
}

// --- The log -----------------------------------------------------------------

ActionLogView::ActionLogView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void ActionLogView::setLines(const std::vector<std::string>& lines)
{
    // Called whenever the log may have changed; equal lines cost no repaint.
    if (lines == lines_)
        return;
    lines_ = lines;
    setVisible(!lines_.empty());
    update();
}

void ActionLogView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    scaleToDesign(painter);
    const QRect design = designGeometry(this);
    paintParchment(painter, design.size(), 1, 235, 3);
    const QFont font = designFont(8, false);
    const QFontMetricsF metrics(font);
    const qreal line = 14;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        // The newest line in bold, the older ones fading a little.
        QFont shown = font;
        shown.setBold(i == 0);
        painter.setFont(shown);
        // Each older line is 22 lighter in every channel: the third has a red of 42 + 44 = 86. Red
        // stays within 255 up to the tenth line, 42 + 198 = 240.
        const int fade = static_cast<int>(i) * 22;
        painter.setPen(QColor(kInk.red() + fade, kInk.green() + fade, kInk.blue() + fade));
        const QRectF row(6, 3 + line * static_cast<qreal>(i), design.width() - 12, line);
        // Measured in the font the row is drawn with, since the bold newest line is wider than the
        // same text in regular weight.
        const QString text =
            QFontMetricsF(shown).elidedText(QString::fromStdString(lines_[i]), Qt::ElideRight, row.width());
        painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, text);
    }
}

// --- The hint ----------------------------------------------------------------

StartHintView::StartHintView(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void StartHintView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    scaleToDesign(painter);
    const QRectF box = paintParchment(painter, designGeometry(this).size(), 2, 240, 6);
    painter.setPen(kInk);
    painter.setFont(designFont(11, true));
    painter.drawText(box.adjusted(14, 6, -14, -6), Qt::AlignCenter | Qt::TextWordWrap, QString::fromUtf8(kStartHint));
}

// --- The whole part ------------------------------------------------------------

FeedbackShow::FeedbackShow(QWidget* client, BoardView& board, const Battle& battle, Clock& clock)
    : board_(board),
      battle_(battle),
      results_(battle.board()),
      turns_(battle.state()),
      timer_(clock, "feedback", kFrameMs, false)
{
    badge_ = new TurnBadgeView(client);
    setDesignGeometry(badge_, kBadge);
    log_ = new ActionLogView(client);
    setDesignGeometry(log_, kLog);
    hint_ = new StartHintView(client);
    setDesignGeometry(hint_, kHint);
    timer_.setHandler([this] { tick(); });
    // The hook captures this object, so the destructor has to take it back.
    board_.paintOver = [this](QPainter& painter, const QRect& exposed) { paintOver(painter, exposed); };
}

void FeedbackShow::applySmallLayout()
{
    setDesignGeometry(badge_, kBadge800);
    setDesignGeometry(log_, kLog800);
    setDesignGeometry(hint_, kHint800);
}

void FeedbackShow::noteClick(ElementRef clicked, const BattleResults::Men& before)
{
    // The turn is the one last observed. The results must take the click first, as the animation
    // and the log are both drawn from them.
    results_.noteClick(clicked, before, battle_, turns_.turn());
    startAnimation();
    showLog();
}

void FeedbackShow::newGameStarted()
{
    started_ = true;
    turns_.newGame();
    // Done before the results are cleared, while the old figures and marks can still be listed;
    // otherwise their pixels could stay on the board. The timer is not stopped here: the next tick
    // does so if nothing is animating. The hint goes at the next refresh.
    updateAnimated();
    results_.clear(battle_.board());
    showLog();
}

// The board must still exist here. Without the reset, its next paint would call into a destroyed
// object.
FeedbackShow::~FeedbackShow() { board_.paintOver = nullptr; }

void FeedbackShow::refresh()
{
    if (!raised_) {
        // The screen raises its board window when it has built it: the hint
        // lies over it, the badge and the log beside it.
        hint_->raise();
        raised_ = true;
    }
    // The turn is observed first because the results, the badge and the dimmed units below all use
    // its number.
    turns_.observe(battle_.state());
    // Counted before observing, so that a different count afterwards tells that the board itself
    // brought a change, such as a loss no click reported.
    const std::size_t marks = results_.marks().size();
    results_.observe(battle_.board(), turns_.turn());
    if (results_.marks().size() != marks) {
        startAnimation();
        showLog();
    }
    const FeedbackSnapshot::Badge badge = badgeOf(battle_.state(), battle_.settings(), turns_.turn());
    if (badge != shownBadge_) {
        shownBadge_ = badge;
        badge_->setBadge(badge);
    }
    board_.setDimmed(spentUnits(battle_, turns_.turn()));
    // Asks isHidden rather than isVisible, which is also false while the screen itself is not
    // shown. A hidden hint in a started game matches, so nothing is called.
    if (hint_->isHidden() != started_)
        hint_->setVisible(!started_);
}

void FeedbackShow::showLog() { log_->setLines({results_.log().begin(), results_.log().end()}); }

void FeedbackShow::startAnimation()
{
    // Requests the first paint at once instead of waiting for a tick. A timer already running is
    // left alone, so new figures join the animation under way.
    updateAnimated();
    if (results_.animating() && !timer_.enabled())
        timer_.setEnabled(true);
}

void FeedbackShow::tick()
{
    updateAnimated(); // also where a figure or mark is about to go
    // Ages everything by the nominal frame, not by measured time. The update above only queues a
    // paint, so the board is drawn with the state reached here.
    results_.advance(kFrameMs);
    if (!results_.animating())
        timer_.setEnabled(false);
}

QRect FeedbackShow::floatRect(const BattleResults::Float& f)
{
    // Has to hold the figure through its whole rise, as this is all that gets repainted. The
    // baseline climbs from top + 18 to top - 12, and the glyphs stand above it, hence the 34
    // pixels over the cell; the 10 on either side leave room for text wider than the cell.
    return {f.left - 10, f.top - 34, kCellSize + 20, kCellSize + 10};
}

QRect FeedbackShow::markRect(const BattleResults::Mark& m) { return {m.left, m.top, kCellSize, kCellSize}; }

void FeedbackShow::updateAnimated()
{
    const ScreenScale& scale = screenScale();
    // The rectangles are in design pixels and the view's update takes its own pixels, so each is
    // converted first.
    for (const auto& f : results_.floats())
        board_.update(scale.toScreen(floatRect(f)));
    for (const auto& m : results_.marks())
        board_.update(scale.toScreen(markRect(m)));
}

void FeedbackShow::paintOver(QPainter& painter, const QRect& exposed)
{
    if (!results_.animating())
        return;
    const ScreenScale& scale = screenScale();
    // The painter belongs to the board view, so the scale, opacity and pens set here are undone at
    // the end.
    painter.save();
    scaleToDesign(painter);
    for (const auto& m : results_.marks()) {
        if (!scale.toScreen(markRect(m)).intersects(exposed))
            continue;
        // A dark ring and a red saltire, fading out.
        const qreal alpha = static_cast<qreal>(m.msLeft) / BattleResults::kFallenMs;
        // Falls evenly from 1 to 0 over the mark's life; with half of kFallenMs left it is 0.5.
        painter.setOpacity(alpha);
        const QPointF centre(m.left + kCellSize / 2.0, m.top + kCellSize / 2.0);
        painter.setPen(QPen(QColor(20, 12, 4, 200), 3));
        painter.setBrush(QColor(20, 12, 4, 90));
        painter.drawEllipse(centre, 20, 20);
        painter.setPen(QPen(QColor(200, 16, 16), 5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(centre + QPointF(-11, -11), centre + QPointF(11, 11));
        painter.drawLine(centre + QPointF(-11, 11), centre + QPointF(11, -11));
    }
    const QFont font = designFont(15, true);
    const QFontMetricsF metrics(font);
    for (const auto& f : results_.floats()) {
        if (!scale.toScreen(floatRect(f)).intersects(exposed))
            continue;
        const qreal shown = 1.0 - static_cast<qreal>(f.msLeft) / BattleResults::kFloatMs;
        // Rises about 30 pixels and fades over its last third.
        const qreal rise = 30 * shown;
        // Stays at 1 until a third of the time is left. At half the time 3 * 0.5 = 1.5 is capped
        // to 1, and at a sixth it gives 0.5.
        const qreal fade = std::min<qreal>(1.0, 3.0 * f.msLeft / BattleResults::kFloatMs);
        const QString text = QString::fromStdString(f.text);
        // Centres the text on the cell; for text wider than the cell the offset turns negative and
        // it overhangs equally on both sides.
        const QPointF baseline(f.left + (kCellSize - metrics.horizontalAdvance(text)) / 2, f.top + 18 - rise);
        QPainterPath path;
        path.addText(baseline, font, text);
        painter.setOpacity(fade);
        painter.setPen(QPen(QColor(20, 12, 4), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        // Filled after the outline, which covers the inner half of the dark stroke and keeps the
        // letters at full weight with a rim around them.
        painter.fillPath(path, QColor(255, 240, 170));
    }
    painter.restore();
}

void FeedbackShow::fill(FeedbackSnapshot& snapshot) const
{
    // Lists are emptied or replaced, so a snapshot that is filled again does not pile up old
    // entries.
    snapshot.floats.clear();
    for (const auto& f : results_.floats())
        snapshot.floats.push_back({f.text, object_names::image(f.image), f.msLeft});
    snapshot.fallen.clear();
    for (const auto& m : results_.marks())
        snapshot.fallen.push_back({m.left, m.top, m.msLeft});
    snapshot.log.assign(results_.log().begin(), results_.log().end());
    // The badge and the dimmed units are those of the last refresh, what the screen shows, not
    // worked out anew from the battle.
    snapshot.badge = shownBadge_;
    snapshot.hint = started_ ? "" : kStartHint;
    snapshot.dimmed.clear();
    for (int image : board_.dimmed())
        snapshot.dimmed.push_back(object_names::image(image));
}

} // namespace kordevan
