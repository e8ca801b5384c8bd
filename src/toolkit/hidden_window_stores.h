#pragma once

// Gives back the drawing memory of a window while it is hidden. A closed
// dialog, the loading screen or a menu would otherwise keep a picture of its
// whole size (shared with the X server) for the rest of the run. When the
// window is shown again, Qt sizes its store back and paints it whole.

#include <QObject>

namespace kordevan {

class HiddenWindowStores : public QObject {
public:
    // Watches every window of the application while it lives.
    HiddenWindowStores();
    HiddenWindowStores(const HiddenWindowStores&) = delete;
    HiddenWindowStores& operator=(const HiddenWindowStores&) = delete;
    ~HiddenWindowStores() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace kordevan
