/*
 * Turns display-change result codes into Polish messages and builds the dialog that changes the
 * screen size before the battle. A click on OK saves the current size in the shared settings,
 * unless a changed size is already in force, then applies the checked choice, closes the dialog
 * and opens the battle screen. Both sizes go through one helper, which marks the settings as
 * changed on success and shows whatever message the code calls for. The exit screen later reads
 * the same settings to put the saved size back.
 */
#include "screens/display_dialog.h"

#include "base/layout_screens.h"
#include "screens/object_names.h"
#include "toolkit/screen_scale.h"
#include "toolkit/text_label.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>

namespace kordevan {

namespace display_names = object_names::display_mode;

// The text depends on the request as well as the code, and callers show nothing for an empty
// string. A successful change is silent while a successful restore is confirmed.
// DISP_CHANGE_NOTUPDATED, for example, names the registry for Restore, gives an empty string for
// To800x600 and the unknown-code text for To1024x768.
std::string displayMessage(DisplayRequest request, int code)
{
    const bool restore = request == DisplayRequest::Restore;
    const bool small = request == DisplayRequest::To800x600;
    switch (code) {
    case DISP_CHANGE_SUCCESSFUL: return restore ? "Operacja przebiegła pomyślnie" : "";
    case DISP_CHANGE_RESTART:
        return request == DisplayRequest::To1024x768 ? "Aby zmiany odniosły skutek należy zrestartować system"
                                                     : "Aby zmiany odniosły skutek należy zrestartować systi";
    case DISP_CHANGE_FAILED: return "Błąd podczas ustawiania trybu";
    case DISP_CHANGE_BADMODE: return "Ten tryb nie jest obsługiwany";
    case DISP_CHANGE_NOTUPDATED:
        return restore ? "Rejestr nie został zaktualizowany" : small ? "" : "Nieznany kod wyniku";
    case DISP_CHANGE_BADFLAGS: return restore ? "Błędne pole dmFields" : small ? "" : "Nieznany kod wyniku";
    default: return "Nieznany kod wyniku";
    }
}

DisplayDialog::DisplayDialog(Settings& settings, GamePorts& ports)
    : Screen(ScreenId::DisplayMode),
      settings_(settings),
      ports_(ports)
{
    setWindowTitle(QStringLiteral("Rozdzielczosc"));
    setFixedDesignSize({390, 225});
    fillBackground(Qt::black);

    LabelFont title;
    title.pixelSize = 16;
    title.underline = true;
    addLabel(this, display_names::kTitle, QStringLiteral("Prosze wybrac rozdzielczosc:"), {8, 8}, title, Qt::blue);

    auto makeRadio = [this](const char* name, const QString& caption, int top) {
        auto* radio = new QRadioButton(caption, this);
        radio->setObjectName(name);
        // A fixed size that holds either caption: measuring the text here
        // would make the default font's engine before the title is up.
        setDesignGeometry(radio, {32, top, 350, 20});
        // The background is black, so both text roles are set to white: which of them paints the
        // caption is up to the widget style.
        QPalette p = radio->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        p.setColor(QPalette::ButtonText, Qt::white);
        radio->setPalette(p);
        return radio;
    };
    radio1024x768_ = makeRadio(display_names::k1024x768, QStringLiteral("1024   768  Opcja zalecana. "), 72);
    radio800x600_ =
        makeRadio(display_names::k800x600, QStringLiteral("800   600  Tryb nisko rozdzielczy. - nie zalecane"), 112);
    // A button group is exclusive by default, so at most one radio is checked and at most one
    // branch runs on OK. Neither is checked here; OK with no choice opens the battle without
    // changing the size or the mode.
    auto* group = new QButtonGroup(this);
    group->addButton(radio1024x768_);
    group->addButton(radio800x600_);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(display_names::kOk);
    setDesignGeometry(ok, {296, 168, 75, 25});
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] { guarded([this] { openBattleInChosenMode(); }); });

    for (const auto& change : {std::pair{display_names::kChangeTo1024x768, &DisplayDialog::changeTo1024x768},
                               std::pair{display_names::kChangeTo800x600, &DisplayDialog::changeTo800x600}}) {
        // Copied out of the loop variable, because the click handler outlives the list that change
        // refers to.
        const auto handler = change.second;
        auto* hidden = new QPushButton(this);
        hidden->setObjectName(change.first);
        hidden->hide();
        connect(hidden, &QPushButton::clicked, this,
                [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    }
}

void DisplayDialog::openBattleInChosenMode()
{
    // While a size of ours is in force the screen shows our size, not the
    // player's: the size to put back stays the one measured before our
    // change, however often the dialog is passed.
    if (!settings_.displayChanged) {
        const ScreenSize now = ports_.display.currentSize();
        settings_.savedScreenWidth = now.width;
        settings_.savedScreenHeight = now.height;
    }
    // The mode records the player's choice even when the change is refused; whether the screen
    // really changed is kept apart, in displayChanged.
    if (radio1024x768_->isChecked()) {
        changeTo1024x768();
        settings_.displayMode = DisplayMode::Size1024x768;
    }
    if (radio800x600_->isChecked()) {
        settings_.displayMode = DisplayMode::Size800x600;
        changeTo800x600();
    }
    close();
    ports_.modal.showModal(ScreenId::Battle);
}

void DisplayDialog::changeTo1024x768()
{
    change(kFullLayoutScreen.width, kFullLayoutScreen.height, DisplayRequest::To1024x768);
}

void DisplayDialog::changeTo800x600()
{
    change(kSmallLayoutScreen.width, kSmallLayoutScreen.height, DisplayRequest::To800x600);
}

// Sets displayChanged but never clears it, so a refused second change still leaves the first one
// marked as in force.
void DisplayDialog::change(int width, int height, DisplayRequest request)
{
    const int code = ports_.display.change(width, height);
    // A refused change leaves the screen as it was.
    if (code == DISP_CHANGE_SUCCESSFUL)
        settings_.displayChanged = true;
    const std::string text = displayMessage(request, code);
    if (!text.empty())
        ports_.messages.message(text);
}

} // namespace kordevan
