#pragma once

#include <QColor>
#include <QWidget>

namespace kordevan {

// A horizontal bar gauge over 0..100 with its percentage in the middle. A
// value set above 100 is stored as 100.
class Gauge : public QWidget {
public:
    explicit Gauge(QWidget* parent = nullptr);

    int progress() const { return progress_; }
    void setProgress(int value);
    void addProgress(int step) { setProgress(progress_ + step); }
    void setBarColor(QColor color) { bar_ = color; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int progress_ = 0;
    QColor bar_{128, 255, 0};
};

} // namespace kordevan
