#include "screens/options_dialog.h"

#include "base/entry_point.h"
#include "screens/screen_picture.h"
#include "toolkit/key_transparency.h"
#include "toolkit/pointer_element.h"
#include "toolkit/screen_scale.h"
#include "toolkit/text_label.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <cstdint>
#include <iterator>
#include <optional>

namespace kordevan {

namespace {

// The commanders' names until a player changes them (in the genitive).
constexpr const char* kUnionCommander = "Sulimira II Bratka";
constexpr const char* kOrderCommander = "Hartwiga von Selben";

// The dialog was laid out for a narrow sans serif: the edit boxes start
// right after the longest captions.
const QString kFamily = QStringLiteral("Liberation Sans");

LabelFont labelFont(int pixelSize = 0)
{
    LabelFont font;
    font.family = kFamily;
    font.pixelSize = pixelSize;
    return font;
}

const QColor kGreen(0, 128, 64);
const QColor kNavy(0, 0, 128);

struct TrackRow {
    const char* label;
    const char* caption;
    const char* tune; // relative to appDir
    QPoint at;        // in the frame
    // The first track starts playing before it is highlighted: a tune that
    // cannot be opened leaves it as it was. The others are highlighted first.
    bool playsBeforeHighlight;
};

constexpr TrackRow kTracks[OptionsDialog::kTrackCount] = {
    {"Label1", "Dumka na dwa serca", "system/dumka.mid", {16, 24}, true},
    {"Label2", "Titanic", "system/Titanic.mid", {16, 48}, false},
    {"Label3", "Velmar- Etiuda e-mol \"Rewolucja\"", "system/velmar.mid", {16, 72}, false},
    {"Label4", "Dilast", "system/Dilast1b.mid", {16, 96}, false},
};
constexpr int kLabel7Track = 3; // the empty slot plays "Dilast" like Label4
constexpr QPoint kLabel7At{8, 136};
constexpr int kLabel7MinWidth = 233; // a bar across the frame, to point at while it is empty

// Sizes in points as the game gives them, drawn at 96 dots per inch.
constexpr int kTrackPoints = 10;
constexpr int kPreviewPoints = 12;
int pixelsOf(int points) { return points * 96 / 72; }

struct TurnRow {
    const char* radio;
    const char* caption;
    int top;
    TurnMode turnMode;
    std::optional<std::int32_t> turnLength; // nullopt: left as it is
};

const TurnRow kTurns[] = {
    {"RadioButton1", "Krótka", 48, TurnMode::Short, 30},
    {"RadioButton2", "Dluga", 64, TurnMode::Long, 60},
    {"RadioButton3", "Bardzo dluga", 80, TurnMode::VeryLong, 80},
    {"RadioButton4", "Nieograniczona", 96, TurnMode::Unlimited, std::nullopt},
};

void setTextPoints(ScreenLabel* label, int points)
{
    LabelFont font = label->labelFont();
    font.pixelSize = pixelsOf(points);
    label->setLabelFont(font);
}

} // namespace

OptionsDialog::OptionsDialog(Settings& settings, GamePorts& ports)
    : Screen(ScreenId::TForm5), settings_(settings), ports_(ports)
{
    setWindowTitle(QStringLiteral("Opcje"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedDesignSize({657, 324});
    fillBackground(kGreen);

    addLabel(this, "Label6", QStringLiteral("Dlugosc tury:"), {16, 16}, labelFont());

    auto* group = new QButtonGroup(this);
    for (std::size_t i = 0; i < std::size(kTurns); ++i) {
        auto* radio = new QRadioButton(QString::fromUtf8(kTurns[i].caption), this);
        radio->setObjectName(kTurns[i].radio);
        // A fixed size rather than one measured from the caption, like the
        // resolution dialog's: no font work while the game starts.
        setDesignGeometry(radio, {24, kTurns[i].top, 113, 17});
        group->addButton(radio);
        radios_[i] = radio;
    }

    const LabelFont large = labelFont(16);
    addLabel(this, "Label8", QStringLiteral("Połączone wojska polsko-rusko-litewsko-czeskie"), {16, 152}, large, Qt::white);
    addLabel(this, "Label9", QStringLiteral("pod dowodzeniem:"), {16, 176}, large, Qt::red);
    addLabel(this, "Label10", QStringLiteral(" Wojska krzyżackie "), {16, 224}, large, Qt::blue);
    addLabel(this, "Label11", QStringLiteral(" pod dowodzeniem:"), {16, 256}, large, Qt::blue);

    // A movement over the frame's own background (not over a label or the
    // button in it) ends a preview.
    auto* frame = new FrameBox(QStringLiteral("Plik midi odttwarzany w tle:"), this);
    frame->setObjectName("GroupBox1");
    setDesignGeometry(frame, {400, 8, 249, 225});
    QPalette framePalette = frame->palette();
    framePalette.setColor(QPalette::WindowText, Qt::cyan);
    frame->setPalette(framePalette);
    frame->onMouseMove = [this](QPoint) { GroupBox1MouseMove(); };
    frame_ = frame;

    const LabelFont trackFont = labelFont(pixelsOf(kTrackPoints));
    auto makeTrack = [&](const char* name, const char* caption, QPoint at, int track) {
        auto* label = new ScreenLabel(QString::fromLatin1(name), frame);
        label->setLabelFont(trackFont);
        label->setTextColor(Qt::yellow);
        label->setBackground(kGreen);
        label->setCaption(caption);
        label->setPosition(at.x(), at.y());
        label->onMouseMove = [this, track](QPoint) { trackMouseMove(track); };
        label->onClick = [this, track] { trackClick(track); };
        label->setCursor(Qt::PointingHandCursor);
        return label;
    };
    for (int i = 0; i < kTrackCount; ++i)
        tracks_[i] = makeTrack(kTracks[i].label, kTracks[i].caption, kTracks[i].at, i);
    label7_ = makeTrack("Label7", "", kLabel7At, kLabel7Track);
    label7_->setMinimumDesignWidth(kLabel7MinWidth);

    auto* browse = new QPushButton(QStringLiteral("Przeglądaj"), frame);
    browse->setObjectName("BitBtn1");
    setDesignGeometry(browse, {152, 192, 83, 25});
    browse->setAutoDefault(false);
    QPalette browsePalette = browse->palette();
    browsePalette.setColor(QPalette::ButtonText, Qt::black);
    browse->setPalette(browsePalette);
    connect(browse, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn1Click(); }); });

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName("BitBtn2");
    setDesignGeometry(ok, {576, 288, 75, 25});
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn2Click(); }); });
}

void OptionsDialog::openAndPlay(const std::string& file)
{
    MusicPlayer& music = ports_.battleMusic;
    music.setFileName(file);
    music.open();
    music.play();
}

void OptionsDialog::highlight(ScreenLabel* chosen)
{
    chosen->setBackground(kNavy);
    for (ScreenLabel* label : {tracks_[0], tracks_[1], tracks_[2], tracks_[3], label7_})
        if (label != chosen)
            label->setBackground(kGreen);
}

void OptionsDialog::trackMouseMove(int track)
{
    if (trackChosen_ || previewPlaying_)
        return;
    // The label grows first: a tune that cannot be opened leaves it grown and
    // the preview not playing, so the next movement tries again.
    setTextPoints(tracks_[track], kPreviewPoints);
    openAndPlay(settings_.appDir + kTracks[track].tune);
    previewPlaying_ = true;
}

void OptionsDialog::GroupBox1MouseMove()
{
    for (ScreenLabel* label : tracks_)
        setTextPoints(label, kTrackPoints);
    if (!trackChosen_)
        ports_.battleMusic.stop();
    previewPlaying_ = false;
}

void OptionsDialog::trackClick(int track)
{
    const TrackRow& row = kTracks[track];
    if (row.playsBeforeHighlight) {
        openAndPlay(settings_.appDir + row.tune);
        highlight(tracks_[track]);
        trackChosen_ = true;
    } else {
        highlight(tracks_[track]);
        trackChosen_ = true;
        openAndPlay(settings_.appDir + row.tune);
    }
}

void OptionsDialog::BitBtn1Click()
{
    const std::optional<std::string> file = ports_.files.openFile(kMidiFilter);
    if (!file)
        return;
    openAndPlay(*file);
    trackChosen_ = true;
    highlight(label7_);
    // Shown as plain text, whatever the file's name holds.
    label7_->setCaption(*file);
}

void OptionsDialog::BitBtn2Click() { accept(); }

void OptionsDialog::FormClose()
{
    for (std::size_t i = 0; i < std::size(kTurns); ++i) {
        if (!radios_[i]->isChecked())
            continue;
        settings_.turnMode = kTurns[i].turnMode;
        if (kTurns[i].turnLength)
            settings_.turnLength = *kTurns[i].turnLength;
    }
}

void OptionsDialog::done(int result)
{
    // Every way of closing (OK or the close box) takes over the turn length.
    if (isVisible())
        guarded([this] { FormClose(); });
    Screen::done(result);
}

void OptionsDialog::prepareToShow()
{
    backdrop_ = withKeyTransparency(screenPicture(":/pictures/options.bmp"));

    QFont frameFont = frame_->font();
    frameFont.setPixelSize(13);
    setDesignFont(frame_, frameFont);

    auto makeEdit = [this](const char* name, const char* text, int top) {
        auto* edit = new QLineEdit(QString::fromUtf8(text), this);
        edit->setObjectName(name);
        setDesignGeometry(edit, {168, top, 121, 21});
        edit->setCursorPosition(0); // a long name shows its beginning
        edit->show();
        return edit;
    };
    edit1_ = makeEdit("Edit1", kUnionCommander, 176);
    edit2_ = makeEdit("Edit2", kOrderCommander, 256);
}

void OptionsDialog::paintEvent(QPaintEvent* event)
{
    Screen::paintEvent(event);
    if (backdrop_.isNull())
        return;
    QPainter painter(this);
    const ScreenScale& scale = screenScale();
    if (scale.isIdentity()) {
        painter.drawImage(QPoint(0, 0), backdrop_);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(scale.toScreen(backdrop_.rect()), backdrop_);
}

std::string OptionsDialog::unionCommander() const { return edit1_ ? edit1_->text().toStdString() : kUnionCommander; }

std::string OptionsDialog::orderCommander() const { return edit2_ ? edit2_->text().toStdString() : kOrderCommander; }

} // namespace kordevan
