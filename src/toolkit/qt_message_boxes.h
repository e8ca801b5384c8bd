#pragma once

// Plain message boxes with an OK button, titled with the application's
// display name. Texts are shown as plain text.

#include "base/ports.h"

#include <QPointer>
#include <QWidget>

namespace kordevan {

class QtMessageBoxes : public MessageBoxes {
public:
    // parent: the window the boxes stand over; none means the active window.
    explicit QtMessageBoxes(QWidget* parent = nullptr) : parent_(parent) {}

    void message(const std::string& text) override;
    void error(const std::string& text) override;

private:
    QPointer<QWidget> parent_;
};

} // namespace kordevan
