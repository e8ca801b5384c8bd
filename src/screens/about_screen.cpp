#include "screens/about_screen.h"

#include "screens/contact.h"
#include "screens/object_names.h"
#include "screens/screen_picture.h"
#include "toolkit/picture_box.h"
#include "toolkit/screen_scale.h"
#include "toolkit/text_label.h"

#include <QBitmap>
#include <QFrame>
#include <QPushButton>

#include <array>

namespace kordevan {

namespace about_names = object_names::about;

namespace {

struct ThanksRow {
    const char* name;
    int top;
};

// Beside the thanked's object names, in the same order.
constexpr std::array<ThanksRow, about_names::kThanks.size()> kThanks{{
    {"Ani Nowak", 96},
    {"Piotra Lasockiego", 112},
    {"Kasi Wróbel", 128},
    {"Bartka Zięby", 144},
    {"Michała Sowy", 165},
}};

// The screen was laid out for a narrow sans serif.
LabelFont sans(int pixelSize = 0)
{
    LabelFont font;
    font.family = kLayoutSansFamily;
    font.pixelSize = pixelSize;
    return font;
}

} // namespace

AboutScreen::AboutScreen(GamePorts& ports) : Screen(ScreenId::About), ports_(ports)
{
    setFixedDesignSize({400, 250});
    bindKeys({Qt::Key_Escape}, [this] { ok_->click(); }); // the same as "Ok"

    picture_ = new PictureBox(about_names::kPicture, this);
    setDesignGeometry(picture_, {0, 0, 400, 250});
    picture_->setKeyTransparent(true);

    // The screen is black: labels without a colour of their own stand on black.
    const QColor black(Qt::black);
    addLabel(this, about_names::kAuthorTitle, QStringLiteral("Autor:"), {40, 48}, sans(), Qt::white, black);
    LabelFont heavy;
    heavy.pixelSize = 21;
    heavy.bold = true;
    heavy.italic = true;
    addLabel(this, about_names::kAuthor, QString::fromUtf8(kAuthor), {88, 40}, heavy, Qt::white, black);
    // The dot of the "ż" in the author's name, over its "z".
    addLabel(this, about_names::kAuthorDot, QStringLiteral("."), {198, 24}, heavy, Qt::white);

    LabelFont address = sans(13);
    address.family = QStringLiteral("Liberation Sans Narrow"); // ends before the thanks' frame
    address_ =
        addLabel(this, about_names::kAddress, QString::fromUtf8(kContactAddress), {144, 69}, address, Qt::red, black);
    address_->setCursor(Qt::PointingHandCursor);
    address_->setToolTip(QStringLiteral("Napisz do mnie"));
    // The address answers a press of any button, not only a click.
    address_->onPress = [this](MouseButton) { writeToAuthor(); };

    addLabel(this, about_names::kVersionTitle, QStringLiteral("Wersja:"), {40, 112}, sans(), Qt::white, black);
    LabelFont version = sans(16);
    version.italic = true;
    addLabel(this, about_names::kVersion, QStringLiteral("0,9"), {168, 104}, version, Qt::white, black);

    auto* bevel = new QFrame(this);
    bevel->setObjectName(about_names::kThanksFrame);
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    setDesignGeometry(bevel, {272, 64, 105, 121});

    const LabelFont tiny = sans(8);
    addLabel(this, about_names::kThanksTitle, QStringLiteral("Podziekowania dla:"), {276, 72}, tiny, Qt::yellow, black);
    for (std::size_t i = 0; i < kThanks.size(); ++i)
        addLabel(this, about_names::kThanks[i], QString::fromUtf8(kThanks[i].name), {280, kThanks[i].top}, sans(),
                 Qt::yellow, black);

    ok_ = new QPushButton(QStringLiteral("Ok"), this);
    QPushButton* ok = ok_;
    ok->setObjectName(about_names::kOk);
    setDesignGeometry(ok, {176, 220, 65, 25});
    ok->setAutoDefault(false);
    // The OK kind: the screen closes after the click, whatever the click did.
    connect(ok, &QPushButton::clicked, this, [this] {
        guarded([this] { stopMusic(); });
        accept();
    });

    registerMusicPlayer(about_names::kMusic, ports.aboutMusic);
    ports.aboutMusic.setFileName(kTune);
    ports.aboutMusic.open();

    makeBorderlessWithoutBackground();
}

void AboutScreen::prepareToShow()
{
    picture_->setPicture(screenPicture(":/pictures/about.bmp"), {});
    reshape();
}

void AboutScreen::reshape()
{
    // Only the picture's frame shows, and what stands over its see-through
    // middle: also where no compositor could blend a transparent window.
    QRegion shape = picture_->opaqueRegion().translated(picture_->pos()) & picture_->geometry();
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child == picture_ || child->isHidden())
            continue;
        auto* label = dynamic_cast<ScreenLabel*>(child);
        if (label && label->backgroundName() == QLatin1String("transparent")) {
            // A transparent label shows only its letters.
            QImage ink(label->size(), QImage::Format_ARGB32_Premultiplied);
            ink.fill(Qt::transparent);
            label->render(&ink, QPoint(), QRegion(), QWidget::DrawChildren);
            shape += QRegion(QBitmap::fromImage(ink.createAlphaMask())).translated(label->pos());
        } else {
            shape += child->geometry();
        }
    }
    setShape(shape);
}

void AboutScreen::activate() { ports_.aboutMusic.play(); }

void AboutScreen::stopMusic() { ports_.aboutMusic.stop(); }

void AboutScreen::writeToAuthor() { ports_.shell.execute("", "mailto:" + address_->caption()); }

} // namespace kordevan
