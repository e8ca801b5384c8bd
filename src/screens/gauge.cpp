#include "screens/gauge.h"

#include <QPainter>

#include <algorithm>

namespace kordevan {

Gauge::Gauge(QWidget* parent) : QWidget(parent) {}

void Gauge::setProgress(int value)
{
    value = std::clamp(value, 0, 100);
    if (value == progress_)
        return;
    progress_ = value;
    // The loading runs in one go on the GUI thread: paint now so the bar fills visibly.
    if (isVisible())
        repaint();
}

void Gauge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    p.fillRect(rect(), Qt::white);
    p.fillRect(QRect(0, 0, width() * progress_ / 100, height()), bar_);
    p.setPen(Qt::black);
    p.drawRect(frame);
    p.drawText(rect(), Qt::AlignCenter, QStringLiteral("%1%").arg(progress_));
}

} // namespace kordevan
