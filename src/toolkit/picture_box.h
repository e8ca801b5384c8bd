#pragma once

// A picture that stands on a screen (title picture, START, frame tiles, exit
// and banner pictures). Its objectName is the element's name. Pointer events
// follow the same press/click rule as the board. It stands where its design
// geometry puts it (setDesignGeometry) and draws its picture at the screen's
// scale, smoothly resampled from the picture as loaded.

#include "toolkit/pointer_element.h"
#include "toolkit/screen_scale.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <future>
#include <string>

namespace kordevan {

class PictureBox : public PointerElement<QWidget>, public ScaledWidget {
public:
    explicit PictureBox(const QString& name, QWidget* parent = nullptr);
    ~PictureBox() override;

    // path is what the driver reports as the path last loaded into it.
    void setPicture(QImage picture, std::string path);
    void clearPicture();
    const std::string& picturePath() const { return path_; }
    bool hasPicture() const { return !picture_.isNull(); }
    const QImage& picture() const { return picture_; }    // as loaded
    const QImage& drawnPicture() const { return drawn_; } // as drawn

    // Drawn transparent by the colour of the picture's bottom-left pixel.
    void setKeyTransparent(bool on);
    bool keyTransparent() const { return keyTransparent_; }
    // On: takes the size of the picture loaded into it. Off: keeps its own
    // size and draws the picture at (0, 0), cut at its edges.
    void setAutoSize(bool on);
    bool autoSize() const { return autoSize_; }

    // Where the box stands in design pixels.
    int left() const { return designGeometry(this).left(); }
    int top() const { return designGeometry(this).top(); }

    // Resamples the picture for the screen's scale on a thread of its own,
    // so that the box's first paint finds it ready: for a picture that must
    // appear as soon as its screen is first shown. Nothing to do when the
    // picture is drawn as loaded.
    void resampleAhead();

    // What the picture covers in the box (its see-through pixels left out),
    // in the box's own pixels as it is shown now: the shape of a screen
    // that paints no background of its own.
    QRegion opaqueRegion() const;

    void applyScale(const ScreenScale& scale) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    bool drawnAsLoaded() const;
    // The picture's size on the screen, in the box's own pixels.
    QSize shownSize() const;

    QImage picture_;
    QImage drawn_;
    QImage shown_;                   // drawn_ at the screen's scale, in physical pixels
    std::future<QImage> shownAhead_; // shown_ being made by resampleAhead()
    std::string path_;
    bool keyTransparent_ = false;
    bool autoSize_ = false;
};

} // namespace kordevan
