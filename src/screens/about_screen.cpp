#include "screens/about_screen.h"

#include "screens/contact.h"
#include "screens/screen_picture.h"
#include "toolkit/picture_box.h"
#include "toolkit/screen_scale.h"
#include "toolkit/text_label.h"

#include <QBitmap>
#include <QFrame>
#include <QPushButton>

namespace kordevan {

namespace {

struct ThanksRow {
    const char* label;
    const char* name;
    int top;
};

const ThanksRow kThanks[] = {
    {"Label13", "Ani Nowak", 96},
    {"Label8", "Piotra Lasockiego", 112},
    {"Label12", "Kasi Wróbel", 128},
    {"Label11", "Bartka Zięby", 144},
    {"Label6", "Michała Sowy", 165},
};

// The screen was laid out for a narrow sans serif.
LabelFont sans(int pixelSize = 0)
{
    LabelFont font;
    font.family = kLayoutSansFamily;
    font.pixelSize = pixelSize;
    return font;
}

} // namespace

AboutScreen::AboutScreen(GamePorts& ports) : Screen(ScreenId::TForm3), ports_(ports)
{
    setFixedDesignSize({400, 250});

    image1_ = new PictureBox("Image1", this);
    setDesignGeometry(image1_, {0, 0, 400, 250});
    image1_->setKeyTransparent(true);

    // The screen is black: labels without a colour of their own stand on black.
    const QColor black(Qt::black);
    addLabel(this, "Label1", QStringLiteral("Autor:"), {40, 48}, sans(), Qt::white, black);
    LabelFont heavy;
    heavy.pixelSize = 21;
    heavy.bold = true;
    heavy.italic = true;
    addLabel(this, "Label4", QString::fromUtf8(kAuthor), {88, 40}, heavy, Qt::white, black);
    // The dot of the "ż" in the author's name, over its "z".
    addLabel(this, "Label7", QStringLiteral("."), {198, 24}, heavy, Qt::white);

    LabelFont address = sans(13);
    address.family = QStringLiteral("Liberation Sans Narrow"); // ends before the thanks' frame
    label3_ = addLabel(this, "Label3", QString::fromUtf8(kContactAddress), {144, 69}, address, Qt::red, black);
    label3_->setCursor(Qt::PointingHandCursor);
    label3_->setToolTip(QStringLiteral("Napisz do mnie"));
    // The address answers a press of any button, not only a click.
    label3_->onPress = [this](MouseButton) { Label3MouseDown(); };

    addLabel(this, "Label2", QStringLiteral("Wersja:"), {40, 112}, sans(), Qt::white, black);
    LabelFont version = sans(16);
    version.italic = true;
    addLabel(this, "Label5", QStringLiteral("0,9"), {168, 104}, version, Qt::white, black);

    auto* bevel = new QFrame(this);
    bevel->setObjectName("Bevel1");
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    setDesignGeometry(bevel, {272, 64, 105, 121});

    const LabelFont tiny = sans(8);
    addLabel(this, "Label14", QStringLiteral("Podziekowania dla:"), {276, 72}, tiny, Qt::yellow, black);
    for (const ThanksRow& row : kThanks)
        addLabel(this, row.label, QString::fromUtf8(row.name), {280, row.top}, sans(), Qt::yellow, black);

    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName("BitBtn1");
    setDesignGeometry(ok, {176, 220, 65, 25});
    ok->setAutoDefault(false);
    // The OK kind: the screen closes after the click, whatever the click did.
    connect(ok, &QPushButton::clicked, this, [this] {
        guarded([this] { BitBtn1Click(); });
        accept();
    });

    registerMusicPlayer("MediaPlayer1", ports.aboutMusic);
    ports.aboutMusic.setFileName(kTune);
    ports.aboutMusic.open();

    FormCreate();
}

void AboutScreen::FormCreate()
{
    makeBorderlessWithoutBackground();
}

void AboutScreen::prepareToShow()
{
    image1_->setPicture(screenPicture(":/pictures/about.bmp"), {});
    reshape();
}

void AboutScreen::reshape()
{
    // Only the picture's frame shows, and what stands over its see-through
    // middle: also where no compositor could blend a transparent window.
    QRegion shape = image1_->opaqueRegion().translated(image1_->pos()) & image1_->geometry();
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child == image1_ || child->isHidden())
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

void AboutScreen::FormActivate() { ports_.aboutMusic.play(); }

void AboutScreen::BitBtn1Click() { ports_.aboutMusic.stop(); }

void AboutScreen::Label3MouseDown() { ports_.shell.execute("", "mailto:" + label3_->caption()); }

} // namespace kordevan
