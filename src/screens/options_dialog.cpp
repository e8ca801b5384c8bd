#include "screens/options_dialog.h"

#include "base/entry_point.h"
#include "screens/object_names.h"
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

namespace options_names = object_names::options;

namespace {

// The commanders' names until a player changes them (in the genitive).
constexpr const char* kUnionCommander = "Sulimira II Bratka";
constexpr const char* kOrderCommander = "Hartwiga von Selben";

// The dialog was laid out for a narrow sans serif: the edit boxes start
// right after the longest captions.

LabelFont labelFont(int pixelSize = 0)
{
    LabelFont font;
    font.family = kLayoutSansFamily;
    font.pixelSize = pixelSize;
    return font;
}

const QColor kGreen(0, 128, 64);
const QColor kNavy(0, 0, 128);

// Beside the track labels' object names, in the same order.
struct TrackRow {
    const char* caption;
    const char* tune; // relative to appDir
    QPoint at;        // in the frame
    // The first track starts playing before it is highlighted: a tune that
    // cannot be opened leaves it as it was. The others are highlighted first.
    bool playsBeforeHighlight;
};

constexpr TrackRow kTracks[OptionsDialog::kTrackCount] = {
    {"Dumka na dwa serca", "system/dumka.mid", {16, 24}, true},
    {"Titanic", "system/Titanic.mid", {16, 48}, false},
    {"Velmar- Etiuda e-mol \"Rewolucja\"", "system/velmar.mid", {16, 72}, false},
    {"Dilast", "system/Dilast1b.mid", {16, 96}, false},
};
static_assert(options_names::kTracks.size() == OptionsDialog::kTrackCount);
constexpr int kOwnTuneTrack = 3; // the slot for the player's file plays "Dilast" like the last track
constexpr QPoint kOwnTuneAt{8, 136};
constexpr int kOwnTuneMinWidth = 233; // a bar across the frame, to point at while it is empty

// Sizes in points as the game gives them, drawn at kDesignDpi.
constexpr int kTrackPoints = 10;
constexpr int kPreviewPoints = 12;
int pixelsOf(int points) { return points * kDesignDpi / kPointsPerInch; }

// Beside the turn radio buttons' object names, in the same order.
struct TurnRow {
    const char* caption;
    int top;
    TurnMode turnMode;
    std::optional<std::int32_t> turnLength; // nullopt: left as it is
};

const TurnRow kTurns[] = {
    {"Krótka", 48, TurnMode::Short, 30},
    {"Dluga", 64, TurnMode::Long, 60},
    {"Bardzo dluga", 80, TurnMode::VeryLong, 80},
    {"Nieograniczona", 96, TurnMode::Unlimited, std::nullopt},
};
static_assert(std::size(kTurns) == options_names::kTurnLengths.size());

void setTextPoints(ScreenLabel* label, int points)
{
    LabelFont font = label->labelFont();
    font.pixelSize = pixelsOf(points);
    label->setLabelFont(font);
}

} // namespace

OptionsDialog::OptionsDialog(Settings& settings, GamePorts& ports)
    : Screen(ScreenId::Options),
      settings_(settings),
      ports_(ports)
{
    setWindowTitle(QStringLiteral("Opcje"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedDesignSize({657, 324});
    fillBackground(kGreen);

    addLabel(this, options_names::kTurnLengthTitle, QStringLiteral("Dlugosc tury:"), {16, 16}, labelFont());

    auto* group = new QButtonGroup(this);
    for (std::size_t i = 0; i < std::size(kTurns); ++i) {
        auto* radio = new QRadioButton(QString::fromUtf8(kTurns[i].caption), this);
        radio->setObjectName(options_names::kTurnLengths[i]);
        // A fixed size rather than one measured from the caption, like the
        // resolution dialog's: no font work while the game starts.
        setDesignGeometry(radio, {24, kTurns[i].top, 113, 17});
        group->addButton(radio);
        turnRadios_[i] = radio;
    }

    const LabelFont large = labelFont(16);
    addLabel(this, options_names::kUnionArmy, QStringLiteral("Połączone wojska polsko-rusko-litewsko-czeskie"),
             {16, 152}, large, Qt::white);
    addLabel(this, options_names::kUnionCommanderTitle, QStringLiteral("pod dowodzeniem:"), {16, 176}, large, Qt::red);
    addLabel(this, options_names::kOrderArmy, QStringLiteral(" Wojska krzyżackie "), {16, 224}, large, Qt::blue);
    addLabel(this, options_names::kOrderCommanderTitle, QStringLiteral(" pod dowodzeniem:"), {16, 256}, large,
             Qt::blue);

    // A movement over the frame's own background (not over a label or the
    // button in it) ends a preview.
    // Its caption is set with its font, when the dialog is first shown: a
    // caption set now would be measured in a font it is never shown in.
    auto* frame = new FrameBox(this);
    frame->setObjectName(options_names::kTuneFrame);
    setDesignGeometry(frame, {400, 8, 249, 225});
    QPalette framePalette = frame->palette();
    framePalette.setColor(QPalette::WindowText, Qt::cyan);
    frame->setPalette(framePalette);
    frame->onMouseMove = [this](QPoint) { endPreview(); };
    frame_ = frame;

    const LabelFont trackFont = labelFont(pixelsOf(kTrackPoints));
    auto makeTrack = [&](const char* name, const char* caption, QPoint at, int track) {
        auto* label = new ScreenLabel(QString::fromLatin1(name), frame, trackFont, Qt::yellow);
        label->setBackground(kGreen);
        label->setCaption(caption);
        label->setPosition(at.x(), at.y());
        label->onMouseMove = [this, track](QPoint) { previewTrack(track); };
        label->onClick = [this, track] { chooseTrack(track); };
        label->setCursor(Qt::PointingHandCursor);
        return label;
    };
    for (int i = 0; i < kTrackCount; ++i)
        tracks_[i] = makeTrack(options_names::kTracks[i], kTracks[i].caption, kTracks[i].at, i);
    ownTune_ = makeTrack(options_names::kOwnTune, "", kOwnTuneAt, kOwnTuneTrack);
    ownTune_->setMinimumDesignWidth(kOwnTuneMinWidth);

    auto* browse = new QPushButton(QStringLiteral("Przeglądaj"), frame);
    browse->setObjectName(options_names::kBrowse);
    setDesignGeometry(browse, {152, 192, 83, 25});
    browse->setAutoDefault(false);
    QPalette browsePalette = browse->palette();
    browsePalette.setColor(QPalette::ButtonText, Qt::black);
    browse->setPalette(browsePalette);
    connect(browse, &QPushButton::clicked, this, [this] { guarded([this] { browseForTune(); }); });

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(options_names::kOk);
    setDesignGeometry(ok, {576, 288, 75, 25});
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] { guarded([this] { accept(); }); });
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
    for (ScreenLabel* label : {tracks_[0], tracks_[1], tracks_[2], tracks_[3], ownTune_})
        if (label != chosen)
            label->setBackground(kGreen);
}

void OptionsDialog::previewTrack(int track)
{
    if (trackChosen_ || previewPlaying_)
        return;
    // The label grows first: a tune that cannot be opened leaves it grown and
    // the preview not playing, so the next movement tries again.
    setTextPoints(tracks_[track], kPreviewPoints);
    openAndPlay(settings_.appDir + kTracks[track].tune);
    previewPlaying_ = true;
}

void OptionsDialog::endPreview()
{
    for (ScreenLabel* label : tracks_)
        setTextPoints(label, kTrackPoints);
    if (!trackChosen_)
        ports_.battleMusic.stop();
    previewPlaying_ = false;
}

void OptionsDialog::chooseTrack(int track)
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

void OptionsDialog::browseForTune()
{
    const std::optional<std::string> file = ports_.files.openFile(kMidiFilter);
    if (!file)
        return;
    openAndPlay(*file);
    trackChosen_ = true;
    highlight(ownTune_);
    // Shown as plain text, whatever the file's name holds.
    ownTune_->setCaption(*file);
}

void OptionsDialog::takeOverTurnLength()
{
    for (std::size_t i = 0; i < std::size(kTurns); ++i) {
        if (!turnRadios_[i]->isChecked())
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
        guarded([this] { takeOverTurnLength(); });
    Screen::done(result);
}

void OptionsDialog::prepareToShow()
{
    backdrop_ = withKeyTransparency(screenPicture(":/pictures/options.bmp"));

    QFont frameFont = frame_->font();
    frameFont.setPixelSize(13);
    setDesignFont(frame_, frameFont);
    frame_->setTitle(QStringLiteral("Plik midi odttwarzany w tle:"));

    auto makeEdit = [this](const char* name, const char* text, int top) {
        auto* edit = new QLineEdit(QString::fromUtf8(text), this);
        edit->setObjectName(name);
        setDesignGeometry(edit, {168, top, 121, 21});
        edit->setCursorPosition(0); // a long name shows its beginning
        edit->show();
        return edit;
    };
    unionCommander_ = makeEdit(options_names::kUnionCommander, kUnionCommander, 176);
    orderCommander_ = makeEdit(options_names::kOrderCommander, kOrderCommander, 256);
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

std::string OptionsDialog::unionCommander() const
{
    return unionCommander_ ? unionCommander_->text().toStdString() : kUnionCommander;
}

std::string OptionsDialog::orderCommander() const
{
    return orderCommander_ ? orderCommander_->text().toStdString() : kOrderCommander;
}

} // namespace kordevan
