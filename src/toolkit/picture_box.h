#pragma once

// A picture that stands on a screen (title picture, START, frame tiles, exit
// and banner pictures). Its objectName is the element's name. Pointer events
// follow the same press/click rule as the board.

#include "toolkit/pointer_element.h"

#include <QImage>
#include <QWidget>

#include <string>

namespace kordevan {

class PictureBox : public PointerElement<QWidget> {
public:
    explicit PictureBox(const QString& name, QWidget* parent = nullptr);
    ~PictureBox() override;

    // path is what the driver reports as the path last loaded into it.
    void setPicture(QImage picture, std::string path);
    void clearPicture();
    const std::string& picturePath() const { return path_; }
    bool hasPicture() const { return !picture_.isNull(); }
    const QImage& picture() const { return picture_; }  // as loaded
    const QImage& drawnPicture() const { return drawn_; } // as drawn

    // Drawn transparent by the colour of the picture's bottom-left pixel.
    void setKeyTransparent(bool on);
    bool keyTransparent() const { return keyTransparent_; }
    // On: takes the size of the picture loaded into it. Off: keeps its own
    // size and draws the picture at (0, 0), cut at its edges.
    void setAutoSize(bool on);
    bool autoSize() const { return autoSize_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    QImage picture_;
    QImage drawn_;
    std::string path_;
    bool keyTransparent_ = false;
    bool autoSize_ = false;
};

} // namespace kordevan
